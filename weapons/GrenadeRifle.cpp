/*
 * Launches a grenade as a separate object: Fire turns the point under the reticle into a raised
 * direction and gives the projectile's script its flight and blast values. Init sets the interval
 * and the limits directly, and Fire relies on them.
 */
#include "weapons/GrenadeRifle.hpp"

#include <algorithm>

#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/ReticleAim.hpp"

namespace Dreadkin {

GrenadeRifle::GrenadeRifle() = default;

void GrenadeRifle::CreateGun() {
    // The only kind that is placed at the hand bone rather than at the player.
    const engine::Transform* hand = weaponBoneTrans.get();
    const engine::Template* model = rConf ? rConf->m4 : nullptr;
    // Without the hand bone or the template no gun is made, and gun stays as it was.
    if (hand && model) gun = engine::Object::Instantiate(model, hand->position(), hand->rotation());
}

void GrenadeRifle::Init() {
    Weapon::Init();
    hitForce = 10.0f;
    attackFrenquency = 1.5f;
    maxCapacity = 100;
    maxGunLoad = 10;
    capacity = 10;
    bulletCount = 10;
}

void GrenadeRifle::Fire(float /*deltaTime*/) {
    const engine::Transform* gunTransform = rightGun.get();
    if (!battleReady || !gunTransform) return;
    const float now = engine::Time::Now();
    // A refused call leaves lastShootTime alone, so the wait runs from the last real shot: after
    // one at 10.0 the next can come at 11.5.
    if (now - lastShootTime < attackFrenquency || bulletCount == 0) return;
    const auto aimed = ReticleAimPoint(kAimMask);
    if (!aimed) return;
    aimTarget = *aimed;
    // Aimed at twice the point's height: as the kind stands, it lobs its grenade high.
    const engine::Vec3 lobbed(aimTarget.x, aimTarget.y * 2.0f, aimTarget.z);
    const engine::Vec3 from = gunTransform->position();
    // With the gun at (0, 1, 0) and an aim point of (0, 2, 20), the lobbed point is (0, 4, 20) and
    // d is (0, 3, 20) scaled to length 1. The gun's forward direction steps in when the two points
    // coincide.
    const engine::Vec3 d = UnitOr(lobbed - from, gunTransform->forward());
    // Starts half a unit above the gun and 0.1 along d. The object is turned to face -d, while its
    // script is told to fly along d.
    engine::Object* grenade = engine::Object::Instantiate(
        projectile, from + engine::Vec3(0.0f, 0.5f, 0.0f) + d * 0.1f, engine::Quaternion::LookRotation(-d));
    if (auto* script = grenade ? grenade->GetComponent<ProjectileScript>() : nullptr) {
        script->dir = d;
        script->explodeRadius = 5.0f;
        script->flySpeed = 50.0f;
        script->hitForce = hitForce;
        script->SetGunType(WeaponType::GrenadeRifle);
    }
    lastShootTime = now;
    bulletCount = std::clamp(bulletCount, 0, maxCapacity);
}

}  // namespace Dreadkin
