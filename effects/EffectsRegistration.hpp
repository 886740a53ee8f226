#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The scene effect behaviours, by the names scenes and templates use.
void RegisterEffectsKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
