#pragma once
#include "engine/Math.hpp"

namespace Dreadkin {

// One frame's input for the player's state machine; each living state makes a fresh one every frame.
struct InputInfo {
    bool fire = false;      // the fire stick (or "Fire1") is held this frame
    bool stopFire = false;  // nothing fired this frame
    // World-space direction: the stick deflection in the player's frame plus a small downward part.
    engine::Vec3 moveDirection{0, 0, 0};

    // The downward part does not count.
    bool IsMoving() const { return moveDirection.x != 0.0f || moveDirection.z != 0.0f; }
};

}  // namespace Dreadkin
