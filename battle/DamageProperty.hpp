#pragma once
#include "engine/Math.hpp"

namespace Dreadkin {

// One hit handed to an enemy; made fresh for each hit.
struct DamageProperty {
    engine::Vec3 hitForce{0, 0, 0};  // push direction times strength
    float damage = 0.0f;             // already multiplied by the player's power buff
};

}  // namespace Dreadkin
