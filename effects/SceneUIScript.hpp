#pragma once
#include <array>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Rect.hpp"

// A frame-rate counter: every `updateInterval` seconds of frame time `fpsStr` becomes "FPS:" and the
// mean frame rate over that time. It draws nothing.
class SceneUIScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    bool increase = true;
    int frames = 0;
    float updateInterval = 2.0f;  // seconds
    float timeLeft = 0.0f;
    std::string fpsStr;
    float accum = 0.0f;  // sum of the frame rates of the frames counted
    int count = 0;
    // Screen rectangles as fractions of the screen, laid out at start; nothing draws them.
    std::array<engine::Rect, 4> buttonRect{};
};
