#pragma once
#include <string>

#include "engine/Behaviour.hpp"

// A bubble: its texture scrolls from a random phase while it grows from nothing to a random size of
// 0.3, 0.4 or 0.5 at `scaleSpeed` per second.
class PopoAnimationScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    bool u = true;
    bool v = true;
    float scrollSpeed = 1.0f;
    float scaleSpeed = 0.1f;  // scale units per second
    std::string alphaPropertyName = "_Alpha";
    std::string texturePropertyName = "_MainTex";
    float rndUV = 0.0f;  // [0, 1]
    int rndScale = 0;    // 2 to 4: the size class
    float alpha = 0.0f;
    float startTime = 0.0f;
    float currentScale = 0.0f;
};
