#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

class ResourceConfigScript;

// A breakable prop on the wood-box layer. Weapons, projectiles and the tank's rush call OnHit.
class WoodBoxScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;
    // hp -= damage; at 0 or below the box breaks once: debris, its loot roll, and it is destroyed.
    void OnHit(float damage);

    float hp = 10.0f;

private:
    [[maybe_unused]] ResourceConfigScript* rConf = nullptr;
    engine::Handle<engine::Transform> boxTransform;
    [[maybe_unused]] float startTime = 0.0f;
};
