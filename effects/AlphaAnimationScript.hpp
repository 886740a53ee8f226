#pragma once
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Color.hpp"

namespace engine {
class Material;
}

// Pulses the alpha and/or the brightness of the material colour `colorPropertyName` of its object's
// renderer, in steps of 0.02 s of frame time. With neither pulse on it holds the colour at opaque
// white. The player's power-up switches the brightness pulse on and reads `startColor`.
class AlphaAnimationScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr float kStep = 0.02f;  // seconds of frame time

    void Start() override;
    void Update() override;

    float maxAlpha = 1.0f;
    float minAlpha = 0.0f;
    float animationSpeed = 5.5f;  // change per second of the pulsed values
    float maxBright = 1.0f;
    float minBright = 0.0f;
    bool enableAlphaAnimation = false;
    bool enableBrightAnimation = false;
    std::string colorPropertyName = "_TintColor";
    float startTime = 0.0f;
    // Alpha and brightness rise together while set; each pulse turns it at its own bound.
    bool increasing = true;
    engine::Color startColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float deltaTime = 0.0f;  // frame time gathered since the last step

private:
    void Step(engine::Material& material, float elapsed);
};
