#pragma once
#include <string>

#include "engine/Behaviour.hpp"

namespace engine {
class Material;
}

// Scrolls the texture `texturePropertyName` of its renderer's material: its offset is the fractional
// part of the clock times `scrollSpeed`, along u, v or both. With neither it does nothing.
class UVAnimationScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    // The offset `phase` along the axes that are on (0 along the others); nothing when neither is.
    static void ScrollTexture(engine::Material* material, const std::string& property, bool u, bool v,
                              float phase);
    // The fractional part of `t`, in [0, 1) also for a negative `t`.
    static float Fraction(float t);

    bool u = true;
    bool v = true;
    float scrollSpeed = 1.0f;  // texture widths per second
    float startTime = 0.0f;
    std::string alphaPropertyName = "_Alpha";
    std::string texturePropertyName = "_MainTex";
};
