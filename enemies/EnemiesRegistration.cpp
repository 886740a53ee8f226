#include "enemies/EnemiesRegistration.hpp"

#include "enemies/WayPointScript.hpp"
#include "engine/Content.hpp"

namespace Dreadkin {

void RegisterEnemiesKinds(engine::ComponentKinds& kinds) {
    kinds.Register<WayPointScript>("WayPointScript").Field("nodes", &WayPointScript::nodes);
}

}  // namespace Dreadkin
