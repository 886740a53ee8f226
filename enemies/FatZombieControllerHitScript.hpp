#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// On a heavy character controller: throws the scene objects it walks into out of its way.
class FatZombieControllerHitScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};
