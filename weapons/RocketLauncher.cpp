/*
 * Launches a rocket object that does its own flying and exploding, so Fire deals no damage itself.
 * Fire picks an aim point, turns it into a direction from the gun and copies the weapon's figures
 * into the rocket's ProjectileScript. The flight speed among them comes from LoadConfig, which has
 * to run before the first shot or the rocket stands still.
 */
#include "weapons/RocketLauncher.hpp"

#include "battle/BaseCameraScript.hpp"
#include "battle/Player.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameConfig.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/ReticleAim.hpp"

namespace Dreadkin {

RocketLauncher::RocketLauncher() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void RocketLauncher::CreateGun() {
    MakeGun(rConf ? rConf->rpgGun : nullptr);
}

void RocketLauncher::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    // Without a record for this weapon the earlier speed stays, 0 at first.
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) rocketFlySpeed = c->flySpeed;
}

void RocketLauncher::Init() {
    Weapon::Init();
    hitForce = 30.0f;
}

void RocketLauncher::Fire(float /*deltaTime*/) {
    const engine::Transform* gunTransform = rightGun.get();
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    const BaseCameraScript* camera = gameCamera.get();
    if (!battleReady || !gunTransform || !body) return;
    const bool topDown = camera && camera->GetCameraType() == CameraType::TopWatchingCamera;
    std::optional<engine::Vec3> aimed;
    if (!topDown) aimed = ReticleAimPoint(kAimMask);
    if (!aimed) {
        const engine::Ray ray{body->position() + engine::Vec3(0.0f, 0.5f, 0.0f), body->forward()};
        const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kAimLength, kAimMask);
        // Not ahead of the camera: the top-down camera looks down at the floor.
        aimed = hit ? hit->point : ray.GetPoint(kAimLength);
    }
    aimTarget = *aimed;

    const engine::Vec3 from = gunTransform->position();
    // Aimed from the gun rather than the camera, so the rocket meets the reticle's line at the
    // aimed point. An aim point on the gun itself falls back to the player's facing.
    const engine::Vec3 d = UnitOr(aimTarget - from, body->forward());
    engine::Object* rocket =
        engine::Object::Instantiate(projectile, from, engine::Quaternion::LookRotation(d));
    if (auto* script = rocket ? rocket->GetComponent<ProjectileScript>() : nullptr) {
        script->dir = d;
        script->flySpeed = rocketFlySpeed;
        // The weapon's range serves as blast radius: with a range of 10, enemies closer than 5
        // take full damage and those from there to 10 take half.
        script->explodeRadius = range;
        script->life = 8.0f;
        script->hitForce = hitForce;
        script->damage = damage;
        script->SetGunType(WeaponType::RocketLauncher);
    }
    // Interval and ammunition are charged even when no rocket could be created.
    lastShootTime = engine::Time::Now();
    SpendBullet();
}

}  // namespace Dreadkin
