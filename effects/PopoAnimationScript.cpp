/*
 * Start draws a random phase and size class once; Update scrolls the texture through
 * UVAnimationScript's helpers and grows the scale, so bubbles started together can still differ.
 */
#include "effects/PopoAnimationScript.hpp"

#include "effects/UVAnimationScript.hpp"
#include "engine/Material.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"

namespace {
constexpr float kSmallest = 0.01f;
}

void PopoAnimationScript::Start() {
    engine::Renderer* renderer = object().GetComponent<engine::Renderer>();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    alpha = material ? material->GetFloat(alphaPropertyName) : 0.0f;
    startTime = engine::Time::Now();
    rndUV = engine::Random::Range(0.0f, 1.0f);
    // The upper bound of a whole-number range is left out, so this gives 2, 3 or 4.
    rndScale = engine::Random::Range(2, 5);
}

void PopoAnimationScript::Update() {
    engine::Renderer* renderer = object().GetComponent<engine::Renderer>();
    UVAnimationScript::ScrollTexture(renderer ? renderer->material() : nullptr, texturePropertyName, u, v,
                                     UVAnimationScript::Fraction(engine::Time::Now() * scrollSpeed + rndUV));
    // Class 3 gives 3 x 0.1 + 0.1 = 0.4, reached after about 4 s at 0.1 per second.
    const float largest = static_cast<float>(rndScale) * 0.1f + 0.1f;
    currentScale =
        engine::Mathf::Clamp(currentScale + engine::Time::Delta() * scaleSpeed, kSmallest, largest);
    transform().SetLocalScale(engine::Vec3(currentScale, currentScale, currentScale));
}
