#pragma once
#include "battle/Hittable.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

class ResourceConfigScript;

// A breakable prop on the wood-box layer. Weapons, projectiles and the tank's rush call OnHit (they
// see it as the battle's Hittable). It floats until 20 s after it started, then falls under gravity;
// it is drawn only below 10030.1.
class WoodBoxScript : public engine::Behaviour, public Dreadkin::Hittable {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;
    // hp -= damage; at 0 or below the box breaks once: debris, its loot roll, and it is destroyed.
    void OnHit(float damage) override;
    bool Broken() const { return broken; }

    float hp = 10.0f;

private:
    enum class DrawnState { Unknown, Drawn, Hidden };
    void SetDrawn(bool drawn);

    engine::Handle<ResourceConfigScript> rConf;
    engine::Handle<engine::Transform> boxTransform;
    float startTime = 0.0f;
    // Later hits in the frame of the break (the box lives until the frame ends) must not break it again.
    bool broken = false;
    bool falling = false;
    DrawnState drawnState = DrawnState::Unknown;
};
