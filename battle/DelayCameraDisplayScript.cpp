/*
 * Turns the object's camera off in Start and back on in Update, once more than `delayTime` seconds
 * have passed on the engine clock.
 */
#include "battle/DelayCameraDisplayScript.hpp"

#include "engine/Camera.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

void DelayCameraDisplayScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<DelayCameraDisplayScript>("DelayCameraDisplayScript")
        .Field("delayTime", &DelayCameraDisplayScript::delayTime);
}

void DelayCameraDisplayScript::Start() {
    if (auto* camera = object().GetComponent<engine::Camera>()) camera->SetEnabled(false);
    startTime = engine::Time::Now();
}

void DelayCameraDisplayScript::Update() {
    // From then on the enable is repeated every frame. An object without a camera is simply passed
    // over.
    if (engine::Time::Now() - startTime <= delayTime) return;
    if (auto* camera = object().GetComponent<engine::Camera>()) camera->SetEnabled(true);
}
