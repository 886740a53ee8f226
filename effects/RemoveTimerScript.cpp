/*
 * Stamps the clock at start and destroys the object once its age exceeds `life`.
 */
#include "effects/RemoveTimerScript.hpp"

#include "engine/Object.hpp"
#include "engine/Time.hpp"

void RemoveTimerScript::Start() {
    createdTime = engine::Time::Now();
}

void RemoveTimerScript::Update() {
    if (engine::Time::Now() - createdTime > life) engine::Object::Destroy(&object());
}
