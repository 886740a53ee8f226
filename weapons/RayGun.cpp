/*
 * Turns a gun's aim into a ray and a ray's hit into damage, sparks and tracers. A shot passes
 * through in order: AimRay gives the ray, the caller casts it, IsNearShot decides whether effects
 * are drawn, and HitWithRay applies the result. The functions keep no state of their own; gun,
 * player and camera are read afresh on each call, and the pools belong to the caller.
 */
#include "weapons/RayGun.hpp"

#include "battle/BaseCameraScript.hpp"
#include "battle/DamageProperty.hpp"
#include "battle/Hittable.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "engine/Camera.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Transform.hpp"
#include "weapons/BattleTargets.hpp"
#include "weapons/BattleWeapon.hpp"
#include "weapons/FireLineScript.hpp"

namespace Dreadkin::RayGun {

namespace {
// Null without a player or without its transform, so each caller has its own answer for a missing
// body.
const engine::Transform* Body(const BattleWeapon& gun) {
    const Player* player = gun.GetPlayer();
    return player ? player->GetTransform() : nullptr;
}
}  // namespace

engine::Ray AimRay(const BattleWeapon& gun) {
    const BaseCameraScript* camera = gun.GetCamera();
    const engine::Camera* view = gun.CameraView();
    const engine::Transform* eye = gun.CameraTransform();
    if (camera && view && eye && camera->GetCameraType() == CameraType::TPSCamera) {
        // The reticle is kept in GUI coordinates, y down.
        const engine::Vec2 reticle = camera->ReticlePosition();
        // Screen coordinates run y up, so the reticle is flipped: at a height of 600, a reticle y
        // of 200 becomes 400.
        engine::Ray ray = view->ScreenPointToRay(
            {reticle.x, static_cast<float>(engine::Screen::Height()) - reticle.y, 0.0f});
        // The direction through the reticle is kept, but the start moves to the camera's position,
        // so hit distances count from there.
        ray.origin = eye->position();
        return ray;
    }
    const engine::Transform* body = Body(gun);
    if (!body) return {};
    return {body->position() + engine::Vec3(0.0f, 0.5f, 0.0f), body->forward()};
}

bool IsNearShot(const BattleWeapon& gun, const engine::Vec3& point) {
    const engine::Transform* body = Body(gun);
    // The depth is taken in the player's own frame, so a point behind has a negative z and counts
    // as near. Without a body no shot is near.
    return body && body->InverseTransformPoint(point).z <= Constant::SPARK_MIN_DISTANCE;
}

void LaunchTracer(ObjectPool& pool, const engine::Vec3& at, const engine::Vec3& along, bool turnedAround,
                  const engine::Vec3& begin, const engine::Vec3& end) {
    engine::Object* line = pool.CreateObject(at, along);
    if (!line) {
        engine::Log("fire line obj null");
        return;
    }
    // Both turns are about the same local axis and add up to 270 degrees.
    if (turnedAround) line->transform().Rotate(engine::Vector3::Right, 180.0f);
    line->transform().Rotate(engine::Vector3::Right, 90.0f);
    if (auto* tracer = line->GetComponent<FireLineScript>()) {
        tracer->beginPos = begin;
        tracer->endPos = end;
    }
}

void HitWithRay(const BattleWeapon& gun, const engine::RaycastHit& hit, const engine::Vec3& point,
                const engine::Vec3& rayDirection, bool nearShot, ObjectPool& sparks, bool logWoodBox) {
    engine::Object& target = hit.object();
    const Player* player = gun.GetPlayer();
    const float hitDamage = gun.Damage() * (player ? player->PowerBuff() : 1.0f);
    if (target.name().starts_with(ConstData::ENEMY_NAME)) {
        // An enemy whose entry has already left the table is no longer fought.
        const auto enemy = TargetEnemyNamed(gun.GetScene(), target.name());
        // Leaves before the sparks, so a shot at a dead enemy shows nothing.
        if (!enemy || enemy->IsDead()) return;
        if (!nearShot) sparks.CreateObject(point, -rayDirection);
        DamageProperty dp{rayDirection * gun.HitForce(), hitDamage};
        // One roll decides both whether a far hit counts and whether it is critical.
        const int roll = engine::Random::Range(0, 100);
        const engine::Transform* body = Body(gun);
        // Without a body the offset is zero, which puts the enemy in range for any range other
        // than 0.
        const engine::Vec3 offset = enemy->Position() - (body ? body->position() : enemy->Position());
        const float range = gun.Range();
        // In range the hit lands whatever the roll. Beyond it, with an accuracy of 80, a roll of
        // 65 lands as critical, 75 lands plain and 85 misses.
        if (engine::Vector3::Dot(offset, offset) < range * range || gun.Accuracy() > static_cast<float>(roll))
            enemy->OnHit(dp, gun.GetWeaponType(), roll < 70);
        return;
    }
    // Walls and floor get sparks too, thrown back toward the shooter; the layer check after this
    // lets only wood boxes go on to damage.
    if (!nearShot) sparks.CreateObject(point, -rayDirection);
    if (target.layer() != PhysicsLayer::WOODBOX) return;
    auto* box = target.GetComponent<Hittable>();
    if (!box) return;
    if (logWoodBox) engine::Log(target.name());
    box->OnHit(hitDamage);
}

}  // namespace Dreadkin::RayGun
