#pragma once
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/Weapon.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

class BaseCameraScript;

namespace engine {
class Camera;
class Template;
class Transform;
}  // namespace engine

namespace Dreadkin {

class GameScene;
class Player;

// The battle half that every weapon kind shares and that core's Weapon cannot hold, as it needs the
// battle: the battle, its player and its camera, taken at each Init, and the gun model made at the
// player. Every kind derives from it (most through ClassWideAmmunition).
class BattleWeapon : public Weapon {
public:
    // The battle of the last Init; null before it and outside a battle.
    GameScene* GetScene() const { return gameScene.get(); }
    Player* GetPlayer() const { return player.get(); }
    BaseCameraScript* GetCamera() const { return gameCamera.get(); }
    // The camera component of the battle camera's object, and the transform it views from.
    engine::Camera* CameraView() const { return cameraComponent.get(); }
    engine::Transform* CameraTransform() const { return cameraTransform.get(); }

protected:
    engine::Transform* JoinBattle() override;

    // For CreateGun: a copy of `model` at the player's position and rotation becomes `gun`.
    void MakeGun(const engine::Template* model);
    // The model template the factory table gives `Name`, when the name is one of `names`; else null.
    const engine::Template* ModelByName(std::initializer_list<std::string_view> names) const;
    engine::Vec3 PointAheadOfCamera() const;
    // What the reticle covers: where the ray from the camera through the reticle first meets `mask`
    // within kAimLength, else PointAheadOfCamera; `hit` tells which. None without the battle camera.
    std::optional<engine::Vec3> ReticleAimPoint(int mask, bool* hit = nullptr) const;

    engine::Handle<engine::Camera> cameraComponent;
    engine::Handle<engine::Transform> cameraTransform;
    engine::Handle<BaseCameraScript> gameCamera;
    // The weapon outlives the battle: these turn null when the battle is dropped.
    engine::Handle<GameScene> gameScene;
    engine::Handle<Player> player;
};

}  // namespace Dreadkin
