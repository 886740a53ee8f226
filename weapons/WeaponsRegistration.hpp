#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The behaviour kinds of the weapons, by the names scenes and templates use.
void RegisterWeaponsKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
