/*
 * Gathers frame time and turns by the whole sum, so the frame rate does not change the speed.
 */
#include "effects/RotateByTimeScript.hpp"

#include "engine/Object.hpp"
#include "engine/Time.hpp"

void RotateByTimeScript::Update() {
    deltaTime += engine::Time::Delta();
    if (deltaTime < kStep) return;
    transform().Rotate(rotateSpeed * deltaTime, engine::Space::Self);
    deltaTime = 0.0f;
}
