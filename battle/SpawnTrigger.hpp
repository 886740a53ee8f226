#pragma once
#include "engine/Behaviour.hpp"

namespace Dreadkin {

// A proximity trigger as the battle sees it: the battle scene keeps the triggers of its map and asks
// whether all of them have spawned everything they will. The kinds that spawn live with the waves.
class SpawnTrigger : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // True once the trigger has made its last spawn request; it never spawns again after that.
    virtual bool AlreadyMaxSpawned() const = 0;
};

}  // namespace Dreadkin
