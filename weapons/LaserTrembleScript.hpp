#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// Makes a beam flicker: its local scale x swings between minScaleX and maxScaleX at scaleSpeed units a
// second. Only x changes.
class LaserTrembleScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Update() override;

    float minScaleX = 0.01f;
    float maxScaleX = 0.02f;
    float scaleSpeed = 0.1f;  // per second
    bool increasing = false;
};
