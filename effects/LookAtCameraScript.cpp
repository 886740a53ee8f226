/*
 * Start keeps the transform of the camera that is main at that moment, and Update turns the object
 * to it; a later main camera is not followed.
 */
#include "effects/LookAtCameraScript.hpp"

#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

void LookAtCameraScript::Start() {
    if (engine::Camera* camera = engine::Camera::main()) cameraTransform = &camera->transform();
}

void LookAtCameraScript::Update() {
    engine::Transform* camera = cameraTransform.get();
    const float now = engine::Time::Now();
    if (!camera || now - lastUpdateTime < kStep) return;
    lastUpdateTime = now;
    transform().LookAt(*camera);
}
