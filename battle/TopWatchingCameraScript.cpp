/*
 * Holds the camera at a constant world offset from the player while the turn input changes the
 * player's yaw. Init measures the offset and aims the camera once, and LateUpdate does nothing
 * until Init has set started. After that each frame reads the input, updates the angles and,
 * during play, moves both the player's facing and the camera.
 */
#include "battle/TopWatchingCameraScript.hpp"

#include <algorithm>

#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

void TopWatchingCameraScript::Register(engine::ComponentKinds& kinds) {
    auto kind = kinds.Register<TopWatchingCameraScript>("TopWatchingCameraScript");
    EditorFields(kind).Field("cameraSwingSpeed", &TopWatchingCameraScript::cameraSwingSpeed);
}

void TopWatchingCameraScript::Awake() {
    engine::Camera* main = engine::Camera::main();
    cameraTransform = main ? &main->transform() : &transform();
}

void TopWatchingCameraScript::Init() {
    BaseCameraScript::Init();
    if (engine::Transform* target = PlayerTransform()) {
        // The offset is placed by the player's facing at this moment, then kept as a world
        // difference. Later turns of the player therefore don't swing the camera round.
        moveTo = target->TransformPoint(cameraDistanceFromPlayer);
        absoluteDistanceFromPlayer = moveTo - target->position();
        transform().LookAt(*target);
    }
    started = true;
}

void TopWatchingCameraScript::CreateScreenBlood(float damage) {
    ShowScreenBlood(damage);
}

void TopWatchingCameraScript::LateUpdate() {
    if (!started) return;
    Dreadkin::GameScene* battle = CurrentBattle();
    engine::Transform* target = PlayerTransform();
    if (!battle || !target) return;
    deltaTime = engine::Time::Delta();
    const engine::Vec2 turn =
        Dreadkin::InputController::TouchScreen()
            ? ControllerTurnInput()
            : engine::Vec2(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
    angelH += turn.x * deltaTime * cameraSwingSpeed;
    angelV = std::clamp(angelV + turn.y * deltaTime * cameraSwingSpeed, std::min(minAngelV, maxAngelV),
                        std::max(minAngelV, maxAngelV));
    // In other states the angles still follow the input, but neither player nor camera is moved.
    if (battle->PlayingState() == Dreadkin::PlayingState::GamePlaying) {
        target->SetEulerAngles({0.0f, angelH, 0.0f});
        transform().SetPosition(target->position() + absoluteDistanceFromPlayer);
    }
    lastUpdateTime = engine::Time::Now();
}
