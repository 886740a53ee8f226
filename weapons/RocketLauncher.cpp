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

namespace {
constexpr int kAimMask = (1 << PhysicsLayer::ENEMY) | (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::FLOOR);
constexpr float kAimLength = 1000.0f;
}  // namespace

RocketLauncher::RocketLauncher() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void RocketLauncher::CreateGun() {
    MakeGun(rConf ? rConf->rpgGun : nullptr);
}

void RocketLauncher::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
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
    std::optional<engine::Ray> ray;
    if (!topDown) ray = ReticleRay(camera, cameraComponent.get(), cameraTransform.get());
    if (!ray) ray = engine::Ray{body->position() + engine::Vec3(0.0f, 0.5f, 0.0f), body->forward()};
    if (auto hit = engine::Physics::Raycast(ray->origin, ray->direction, kAimLength, kAimMask))
        aimTarget = hit->point;
    else
        // The top-down camera looks down at the floor, so its own forward axis would aim into it.
        aimTarget = topDown ? ray->GetPoint(kAimLength) : PointAheadOfCamera();

    const engine::Vec3 from = gunTransform->position();
    const engine::Vec3 d = UnitOr(aimTarget - from, body->forward());
    engine::Object* rocket =
        engine::Object::Instantiate(projectile, from, engine::Quaternion::LookRotation(d));
    if (auto* script = rocket ? rocket->GetComponent<ProjectileScript>() : nullptr) {
        script->dir = d;
        script->flySpeed = rocketFlySpeed;
        script->explodeRadius = range;
        script->life = 8.0f;
        script->hitForce = hitForce;
        script->damage = damage;
        script->SetGunType(WeaponType::RocketLauncher);
    }
    lastShootTime = engine::Time::Now();
    SpendBullet();
}

}  // namespace Dreadkin
