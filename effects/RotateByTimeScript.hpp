#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

// Turns its object about its own axes at `rotateSpeed` (Euler degrees per second), in steps of
// 0.03 s of frame time.
class RotateByTimeScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr float kStep = 0.03f;  // seconds of frame time

    void Update() override;

    engine::Vec3 rotateSpeed{0.0f, 45.0f, 0.0f};
    float deltaTime = 0.0f;
};
