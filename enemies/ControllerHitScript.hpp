#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// On an object with a character controller: shoves the zombies and nurses it walks into aside.
class ControllerHitScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};
