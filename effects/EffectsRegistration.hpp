#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The effect folder's behaviour kinds, by the names scenes and templates use.
void RegisterEffectsKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
