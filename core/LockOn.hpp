#pragma once
#include <vector>

#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {
class Transform;
}

namespace Dreadkin {

// One lock of the lock-on missile launcher.
struct NearestEnemyInfo {
    // The locked aim point: an enemy's aimed bone or the aim object placed on a wood box.
    engine::Handle<engine::Transform> transform;
    engine::Vec2 screenPos{0, 0};         // the aim point on the screen, GUI pixels (y down)
    engine::Vec2 currentScreenPos{0, 0};  // where the lock's marker is drawn; glides toward screenPos
    float distance = 0.0f;                // squared, from the gun model when the lock was made
};

// What the battle camera draws for a weapon that locks on: the corners of the lock area and a marker
// on each lock.
struct LockOnView {
    // Screen pixels as the locks are tested, y up; the camera draws the same numbers with y down.
    engine::Rect lockArea;
    const std::vector<NearestEnemyInfo>* locks = nullptr;
};

}  // namespace Dreadkin
