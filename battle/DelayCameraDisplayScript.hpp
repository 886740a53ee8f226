#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// Keeps the camera on its object off for `delayTime` seconds after the scene starts.
class DelayCameraDisplayScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;

    float delayTime = 0.5f;
    float startTime = 0.0f;
};
