#pragma once
#include "engine/Behaviour.hpp"

// Removes its object on the first frame on which strictly more than `life` seconds have passed since
// it started. Effect templates (blood, explosions, splashes) carry it.
class RemoveTimerScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    float life = 0.0f;  // seconds of game time
    float createdTime = 0.0f;
};
