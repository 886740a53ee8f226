#pragma once
#include <string>

#include "engine/Behaviour.hpp"

// Behaviours that scenes may carry and that do (almost) nothing in this game.

// Stamps `lastUpdateTime` at most every 0.02 s of clock time.
class PlayAnimationScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr float kStep = 0.02f;

    void Update() override;

    std::string animationName;
    float lastUpdateTime = 0.0f;
};

class OneShotParticleScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
};

class PlayerNetworkViewScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
};

// Notes when it started; the screen keeps its orientation.
class ScreenDirection : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void ResetDirection() {}

    float startTime = 0.0f;
};
