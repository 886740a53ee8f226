/*
 * Copies the game clock into a field, at intervals in one behaviour and once in the other.
 */
#include "effects/InertScripts.hpp"

#include "engine/Time.hpp"

void PlayAnimationScript::Update() {
    const float now = engine::Time::Now();
    if (now - lastUpdateTime >= kStep) lastUpdateTime = now;
}

void ScreenDirection::Start() {
    startTime = engine::Time::Now();
}
