#pragma once
#include "engine/Behaviour.hpp"

// Grows its object evenly at `scaleSpeed` per second until its own x scale has passed a size drawn
// at start between `destScaleMin` and `destScaleMax` (it may pass it by one frame's growth); when the two
// are equal, that size, though the start still takes its draw from the random source.
class ScaleAnimationScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    float destScaleMax = 0.4f;
    float destScaleMin = 0.2f;
    float destScale = 0.0f;
    float scaleSpeed = 1.0f;  // scale units per second
};
