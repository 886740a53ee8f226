#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The behaviour kinds of the weapons, by the names scenes and templates use, and the weapon factory
// through which the progress makes its weapons.
void RegisterWeaponsKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
