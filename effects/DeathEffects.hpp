#pragma once
#include "engine/Math.hpp"

class ResourceConfigScript;

namespace engine {
class Template;
}

namespace Dreadkin::DeathEffects {

// The death effects of a body at `position`: a copy of `deadBlood` half a unit up, then one of the
// two floor stains (51 in 100 the second) lying flat, tilted by `floorTilt`, at `stainAt`.
void PlayBloodAt(const ResourceConfigScript* resources, const engine::Vec3& position,
                 const engine::Vec3& stainAt, const engine::Quat& floorTilt);
// A copy of a head template at `at`, flung by a random impulse (x and z from -5 to 4, y from -5 to -1).
void ThrowHead(const engine::Template* head, const engine::Vec3& at, const engine::Quat& rotation);

}  // namespace Dreadkin::DeathEffects
