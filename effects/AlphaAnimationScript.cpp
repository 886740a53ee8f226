/*
 * Pulses a material colour by gathering frame time in Update and handing it to Step, which reads
 * the colour back from the material, moves it and writes it again. The material holds the pulse's
 * current level, so a write to that colour from elsewhere shifts the pulse.
 */
#include "effects/AlphaAnimationScript.hpp"

#include "engine/Material.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"

void AlphaAnimationScript::Start() {
    startTime = engine::Time::Now();
}

void AlphaAnimationScript::Update() {
    deltaTime += engine::Time::Delta();
    if (deltaTime < kStep) return;
    // The whole gathered time is passed on, so a slow frame makes one larger step: at speed 5.5,
    // 0.02 s moves the value by 0.11 and 0.1 s by 0.55.
    const float elapsed = deltaTime;
    deltaTime = 0.0f;
    engine::Renderer* renderer = object().GetComponent<engine::Renderer>();
    if (engine::Material* material = renderer ? renderer->material() : nullptr) Step(*material, elapsed);
}

void AlphaAnimationScript::Step(engine::Material& material, float elapsed) {
    if (!enableAlphaAnimation && !enableBrightAnimation) {
        material.SetColor(colorPropertyName, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    engine::Color c = material.GetColor(colorPropertyName);
    const float e = animationSpeed * elapsed;
    if (enableAlphaAnimation) {
        if (increasing) {
            c.a = engine::Mathf::Clamp(c.a + e, minAlpha, maxAlpha);
            // Exact equality works because the clamp yields the bound itself once alpha reaches
            // it.
            if (c.a == maxAlpha) increasing = false;
        } else {
            c.a = engine::Mathf::Clamp(c.a - e, minAlpha, maxAlpha);
            if (c.a == minAlpha) increasing = true;
        }
    }
    // With both pulses on, this block uses the direction the alpha block has just left, so a turn
    // at an alpha bound reverses brightness within the same step.
    if (enableBrightAnimation) {
        // Not clamped: a channel may overshoot its bound by one step before the pulse turns.
        if (increasing) {
            c.r += e;
            c.g += e;
            c.b += e;
            if (c.r >= maxBright || c.g >= maxBright || c.b >= maxBright) increasing = false;
        } else {
            c.r -= e;
            c.g -= e;
            c.b -= e;
            if (c.r <= minBright || c.g <= minBright || c.b <= minBright) increasing = true;
        }
    }
    material.SetColor(colorPropertyName, c);
}
