/*
 * Registers the behaviour kinds that enemies need: the way points with their node list here, the
 * others by passing the registry to each class's own Register.
 */
#include "enemies/EnemiesRegistration.hpp"

#include "battle/WayPointScript.hpp"
#include "enemies/ControllerHitScript.hpp"
#include "enemies/CopBombScript.hpp"
#include "enemies/FatZombieControllerHitScript.hpp"
#include "engine/Content.hpp"

namespace Dreadkin {

void RegisterEnemiesKinds(engine::ComponentKinds& kinds) {
    kinds.Register<WayPointScript>("WayPointScript").Field("nodes", &WayPointScript::nodes);
    CopBombScript::Register(kinds);
    ControllerHitScript::Register(kinds);
    FatZombieControllerHitScript::Register(kinds);
}

}  // namespace Dreadkin
