#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The weapon folder's behaviour kinds, by the names scenes and templates use.
void RegisterWeaponsKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
