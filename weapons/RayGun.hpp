#pragma once
#include "core/Constants.hpp"
#include "engine/Math.hpp"

namespace engine {
struct RaycastHit;
}

namespace Dreadkin {

class BattleWeapon;
class ObjectPool;

// What the ray-cast guns (the assault rifles and the gatling) share: the aim ray through the reticle,
// what a shot does where the ray hits, and the tracers. The other kinds shoot otherwise.
namespace RayGun {

// What a shot's ray meets: enemies, walls, the floor and wood boxes, up to 1000 units away.
inline constexpr int kShotMask = (1 << PhysicsLayer::ENEMY) | (1 << PhysicsLayer::WALL) |
                                 (1 << PhysicsLayer::FLOOR) | (1 << PhysicsLayer::WOODBOX);
inline constexpr float kShotLength = 1000.0f;

// The shot's ray: through the reticle from the third-person camera, else 0.5 above the player along
// its facing.
engine::Ray AimRay(const BattleWeapon& gun);
// A point less than 2 units ahead of the player (or behind it) gets no tracer and no sparks.
bool IsNearShot(const BattleWeapon& gun, const engine::Vec3& point);
// A tracer from `pool` at `at` looking along `along` (turned about its own x: 180 and 90 degrees
// when `turnedAround`, else 90), flying from `begin` to `end`.
void LaunchTracer(ObjectPool& pool, const engine::Vec3& at, const engine::Vec3& along, bool turnedAround,
                  const engine::Vec3& begin, const engine::Vec3& end);
// What a ray-cast shot of `gun` does at `point` of `hit`: an enemy of the table that is not dead takes
// the hit when in range or by the accuracy roll, a wood box takes the damage, sparks show unless near.
void HitWithRay(const BattleWeapon& gun, const engine::RaycastHit& hit, const engine::Vec3& point,
                const engine::Vec3& rayDirection, bool nearShot, ObjectPool& sparks, bool logWoodBox);

}  // namespace RayGun

}  // namespace Dreadkin
