#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The enemy folder's behaviour kinds, by the names scenes and templates use.
void RegisterEnemiesKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
