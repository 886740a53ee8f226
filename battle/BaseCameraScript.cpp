/*
 * Places the battle camera at its player, eases it between the idle and aimed views, and passes on
 * turn input and damage. Init looks up the battle, the player and the blood overlay once, and the
 * other methods reuse them. Access to the player goes through CurrentBattle, so once the battle is
 * gone the camera gets a null transform and zero turn input.
 */
#include "battle/BaseCameraScript.hpp"

#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Transform.hpp"

using Dreadkin::GameApp;

void BaseCameraScript::Init() {
    gameScene = Dreadkin::GameScene::Current();
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    cameraDistanceFromPlayer = cameraDistanceFromPlayerWhenIdle;
    // Works only after gameScene and player are set above. The offset is in the player's local
    // space, so the camera starts on the same side of the player whichever way they face.
    if (engine::Transform* target = PlayerTransform()) {
        angelH = target->eulerAngles().y;
        transform().SetPosition(target->TransformPoint(cameraDistanceFromPlayer));
        transform().SetEulerAngles({-angelV, angelH, 0.0f});
    }
    // The cursor lock of desktop builds has no counterpart here.
    reticlePosition = {static_cast<float>(engine::Screen::Width() / 2),
                       static_cast<float>(engine::Screen::Height() / 2)};
    // Not a Windows desktop: only the 960-pixel-wide screen slows the turn.
    if (engine::Screen::Width() == 960) cameraSwingSpeed *= 0.4f;
    if (engine::Camera* camera = OwnCamera()) {
        // The fill comes first, as it would otherwise overwrite the sky's longer distance.
        camera->layerCullDistances.fill(100.0f);
        camera->layerCullDistances[Dreadkin::PhysicsLayer::SKY] = 1000.0f;
    }
    engine::Transform* blood = transform().Find("Screen_Blood");
    bs = blood ? blood->object().GetComponent<ScreenBloodScript>() : nullptr;
    started = true;
    // 100, not 1, is what every sound switch of the game writes for on.
    engine::AudioListener::SetVolume(GameApp::GetInstance().GetGameState().MusicOn() ? 100.0f : 0.0f);
}

void BaseCameraScript::ZoomIn(float deltaTime) {
    // Each call closes a share t of the gap that is left, so the move slows as it nears the aimed
    // view: at t = 0.1, 90% of the gap remains after one call and 81% after two.
    const float t = deltaTime * Dreadkin::Constant::CAMERA_ZOOM_SPEED;
    cameraDistanceFromPlayer =
        engine::Vector3::Lerp(cameraDistanceFromPlayer, cameraDistanceFromPlayerWhenAimed, t);
    if (engine::Camera* camera = OwnCamera())
        camera->fieldOfView = engine::Mathf::Lerp(camera->fieldOfView, CAMERA_AIM_FOV, t);
}

void BaseCameraScript::ZoomOut(float deltaTime) {
    const float t = deltaTime * Dreadkin::Constant::CAMERA_ZOOM_SPEED;
    cameraDistanceFromPlayer =
        engine::Vector3::Lerp(cameraDistanceFromPlayer, cameraDistanceFromPlayerWhenIdle, t);
    if (engine::Camera* camera = OwnCamera())
        camera->fieldOfView = engine::Mathf::Lerp(camera->fieldOfView, CAMERA_NORMAL_FOV, t);
}

Dreadkin::GameScene* BaseCameraScript::CurrentBattle() const {
    // A cleared or replaced battle has dropped the player this camera was given.
    Dreadkin::GameScene* battle = gameScene.get();
    // Both checks are needed: the stored battle may be gone, or still exist while another is
    // current.
    return battle && Dreadkin::GameScene::Current() == battle ? battle : nullptr;
}

engine::Transform* BaseCameraScript::PlayerTransform() const {
    return CurrentBattle() && player ? player->GetTransform() : nullptr;
}

engine::Camera* BaseCameraScript::OwnCamera() const {
    return object().GetComponent<engine::Camera>();
}

void BaseCameraScript::ShowScreenBlood(float damage) {
    if (ScreenBloodScript* blood = bs.get())
        blood->NewBlood(damage);
    else
        engine::Log("bs null");
}

engine::Vec2 BaseCameraScript::ControllerTurnInput() const {
    // The battle is checked before player is touched; a player without a controller also gives no
    // turn.
    const Dreadkin::InputController* controller =
        CurrentBattle() && player ? player->InputController() : nullptr;
    return controller ? controller->CameraRotation() : engine::Vec2(0, 0);
}
