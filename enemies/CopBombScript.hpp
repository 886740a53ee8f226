#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

namespace engine {
class ComponentKinds;
}

// The SWAT's bomb: strictly more than `explodeTime` seconds after it was made it explodes once,
// hurting the player within `radius` unless a wall stands between, and is removed.
class CopBombScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Awake() override;
    void Update() override;

    float startTime = 0.0f;    // game time when the bomb was made
    float explodeTime = 4.0f;  // seconds
    float radius = 5.0f;
    float damage = 20.0f;  // the SWAT's attack damage once thrown
    [[maybe_unused]] engine::Vec3 speed{0, 0, 0};
};
