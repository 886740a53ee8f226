/*
 * Moves the alpha of one colour toward an end value in small timed steps. A StartFade call stores
 * both colours, shows the first at once and switches the stepping on; Update gathers frame time
 * and Step spends it until the end alpha is passed, which switches it off again. The material
 * holds the colour when there is one and `heldColor` stands in otherwise, so reads and writes go
 * through CurrentColor and SetCurrentColor.
 */
#include "effects/FadeAnimationScript.hpp"

#include "engine/Material.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"
#include "engine/Time.hpp"

namespace {
constexpr float kStepSeconds = 0.02f;
}

FadeAnimationScript* FadeAnimationScript::GetInstance() {
    // The first "CameraFade" that fades: a scene may also hold a plain object of that name.
    for (engine::Object* holder : engine::Runtime::Current().objects())
        if (holder->activeInHierarchy() && holder->name() == "CameraFade")
            if (auto* fade = holder->GetComponent<FadeAnimationScript>()) return fade;
    return nullptr;
}

void FadeAnimationScript::Start() {
    SetCurrentColor(startColor);
}

void FadeAnimationScript::Update() {
    deltaTime += engine::Time::Delta();
    // Frames of 0.008 s wait until the third, when 0.024 s is spent in one step. Step reads the
    // sum, so it is cleared after the call.
    if (deltaTime < kStepSeconds) return;
    Step();
    deltaTime = 0.0f;
}

void FadeAnimationScript::Step() {
    if (!enableAlphaAnimation) return;
    // From alpha 1 to 0 the direction is -1; a step that lands at -0.004 leaves a positive
    // remainder, and the flipped sign marks the end as passed.
    const float direction = engine::Mathf::Sign(endColor.a - startColor.a);
    engine::Color color = CurrentColor();
    float alpha = color.a + direction * animationSpeed * deltaTime;
    // Past the end: snap to it exactly, so that the completion tests can compare with 0 and 1.
    if (engine::Mathf::Sign(endColor.a - alpha) != direction) {
        alpha = endColor.a;
        enableAlphaAnimation = false;
    }
    color.a = alpha;
    SetCurrentColor(color);
}

void FadeAnimationScript::StartFade(const engine::Color& start, const engine::Color& end) {
    startColor = start;
    endColor = end;
    SetCurrentColor(start);
    enableAlphaAnimation = true;
}

void FadeAnimationScript::StartFade(const engine::Color& start, const engine::Color& end, float time) {
    StartFade(start, end);
    // Reckons with an alpha span of 1: 2 s gives 0.5 per second. The speed stays for later fades
    // without a time.
    if (time > 0.0f) animationSpeed = 1.0f / time;
}

void FadeAnimationScript::FadeInBlack() {
    StartFade(engine::Color::Clear(), engine::Color::Black());
}

void FadeAnimationScript::FadeInBlack(float time) {
    StartFade(engine::Color::Clear(), engine::Color::Black(), time);
}

void FadeAnimationScript::FadeOutBlack() {
    StartFade(engine::Color::Black(), engine::Color::Clear());
}

// Tests the alpha alone, so it also holds right after FadeInBlack, which starts at clear.
bool FadeAnimationScript::FadeOutComplete() const {
    return CurrentColor().a == 0.0f;
}

bool FadeAnimationScript::FadeInComplete() const {
    return CurrentColor().a == 1.0f;
}

engine::Renderer* FadeAnimationScript::OwnRenderer() const {
    return object().GetComponent<engine::Renderer>();
}

engine::Color FadeAnimationScript::CurrentColor() const {
    const engine::Renderer* renderer = OwnRenderer();
    const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    return material ? material->GetColor(colorPropertyName) : heldColor;
}

void FadeAnimationScript::SetCurrentColor(const engine::Color& color) {
    heldColor = color;
    engine::Renderer* renderer = OwnRenderer();
    if (engine::Material* material = renderer ? renderer->material() : nullptr)
        material->SetColor(colorPropertyName, color);
}
