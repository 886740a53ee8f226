/*
 * Ties a weapon to the running battle and supplies the aiming and gun making that the kinds share.
 * JoinBattle fills the handles to scene, camera and player, and the other methods read them, so
 * without a battle they return nothing or use a fallback.
 */
#include "weapons/BattleWeapon.hpp"

#include "battle/BaseCameraScript.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Transform.hpp"
#include "weapons/ReticleAim.hpp"
#include "weapons/WeaponFactory.hpp"

namespace Dreadkin {

engine::Transform* BattleWeapon::JoinBattle() {
    // The scene comes first, as camera and player are reached through it. Each handle is assigned
    // even when its source is null, so none keeps pointing into an earlier battle.
    gameScene = GameScene::Current();
    gameCamera = gameScene ? gameScene->GetCamera() : nullptr;
    cameraComponent = gameCamera ? gameCamera->object().GetComponent<engine::Camera>() : nullptr;
    cameraTransform = gameCamera ? gameCamera->CameraTransform() : nullptr;
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    return player ? player->GetTransform() : nullptr;
}

void BattleWeapon::MakeGun(const engine::Template* model) {
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    if (!model || !body) return;
    gun = engine::Object::Instantiate(model, body->position(), body->rotation());
}

const engine::Template* BattleWeapon::ModelByName(std::initializer_list<std::string_view> names) const {
    for (std::string_view known : names)
        if (known == Name()) return WeaponFactory::ModelTemplate(Name());
    return nullptr;
}

engine::Vec3 BattleWeapon::PointAheadOfCamera() const {
    const engine::Transform* eye = cameraTransform.get();
    // Without a camera the player's own position and forward direction serve; without either, the
    // point lies on the world's z axis.
    if (!eye) eye = player ? player->GetTransform() : nullptr;
    return eye ? eye->position() + eye->forward() * kAimLength : engine::Vec3(0, 0, kAimLength);
}

std::optional<engine::Vec3> BattleWeapon::ReticleAimPoint(int mask, bool* hit) const {
    const auto ray = ReticleRay(gameCamera.get(), cameraComponent.get(), cameraTransform.get());
    // On this early return `hit` is not written, so a caller has to give it a starting value.
    if (!ray) return std::nullopt;
    const auto met = engine::Physics::Raycast(ray->origin, ray->direction, kAimLength, mask);
    if (hit) *hit = met.has_value();
    return met ? met->point : PointAheadOfCamera();
}

}  // namespace Dreadkin
