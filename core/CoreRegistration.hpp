#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The behaviour kinds of the game core, by the names scenes and templates use.
void RegisterCoreKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
