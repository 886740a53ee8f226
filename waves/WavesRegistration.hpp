#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The wave folder's behaviour kinds (spawners, loot, items, wood boxes), by the names scenes use.
void RegisterWavesKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
