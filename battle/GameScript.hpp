#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// The entry behaviour of every battle scene, on its object "GameApp": starts the battle and drives
// its frame loop.
class GameScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;

    float lastUpdateTime = 0.0f;  // game time when the battle started
    float deltaTime = 0.0f;       // frame-time accumulator, 0 between frames
};
