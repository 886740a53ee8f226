/*
 * Turns the clock into a texture offset; the two static helpers hold the arithmetic, so other
 * scripts can scroll with a phase of their own.
 */
#include "effects/UVAnimationScript.hpp"

#include <cmath>

#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"

float UVAnimationScript::Fraction(float t) {
    // Rounding down gives -0.25 a fraction of 0.75, so the scroll keeps its direction across zero.
    return t - std::floor(t);
}

void UVAnimationScript::ScrollTexture(engine::Material* material, const std::string& property, bool u, bool v,
                                      float phase) {
    if (!material || (!u && !v)) return;
    material->SetTextureOffset(property, engine::Vec2(u ? phase : 0.0f, v ? phase : 0.0f));
}

void UVAnimationScript::Start() {
    startTime = engine::Time::Now();
}

void UVAnimationScript::Update() {
    if (!u && !v) return;
    engine::Renderer* renderer = object().GetComponent<engine::Renderer>();
    ScrollTexture(renderer ? renderer->material() : nullptr, texturePropertyName, u, v,
                  Fraction(engine::Time::Now() * scrollSpeed));
}
