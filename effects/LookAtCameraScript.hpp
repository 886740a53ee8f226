#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

// Keeps its object facing the main camera, turning at most every 0.02 s of clock time. In a scene
// without a main camera it does nothing.
class LookAtCameraScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr float kStep = 0.02f;  // seconds of clock time

    void Start() override;
    void Update() override;

    engine::Handle<engine::Transform> cameraTransform;
    float lastUpdateTime = 0.0f;
};
