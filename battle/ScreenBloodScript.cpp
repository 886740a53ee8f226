/*
 * Fades a hit effect by lowering a material value over time and switches its renderer off when the
 * value runs out.
 */
#include "battle/ScreenBloodScript.hpp"

#include <algorithm>

#include "engine/Content.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"

namespace {

constexpr float kStep = 0.03f;
constexpr float kFadePerSecond = 0.5f;

}  // namespace

void ScreenBloodScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ScreenBloodScript>("ScreenBloodScript")
        .Field("scrollSpeed", &ScreenBloodScript::scrollSpeed)
        .Field("alphaPropertyName", &ScreenBloodScript::alphaPropertyName);
}

void ScreenBloodScript::Start() {
    auto* renderer = object().GetComponent<engine::Renderer>();
    const engine::Material* material = renderer ? renderer->material() : nullptr;
    // Without a renderer or material the effect starts fully faded.
    alpha = material ? material->GetFloat(alphaPropertyName) : 0.0f;
    startTime = engine::Time::Now();
}

void ScreenBloodScript::NewBlood(float damage) {
    if (auto* renderer = object().GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    // Replaces any fade in progress. Damage 0.4 lasts about 0.8 s, while 1 or more lasts about 2
    // s. The material gets the value at the next step.
    alpha = std::clamp(damage, 0.0f, 1.0f);
}

void ScreenBloodScript::Update() {
    deltaTime += engine::Time::Delta();
    // At 60 frames per second two frames gather about 0.033 s, which then takes about 0.017 off
    // alpha.
    if (deltaTime < kStep) return;
    alpha -= deltaTime * kFadePerSecond;
    auto* renderer = object().GetComponent<engine::Renderer>();
    if (renderer && alpha <= 0.0f) renderer->SetEnabled(false);
    if (engine::Material* material = renderer ? renderer->material() : nullptr)
        material->SetFloat(alphaPropertyName, alpha);
    deltaTime = 0.0f;
}
