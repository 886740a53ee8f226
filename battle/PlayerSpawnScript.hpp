#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// Marks a player start; the player picks one of the objects tagged "Respawn". It has no fields and
// does nothing at run time.
class PlayerSpawnScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
};
