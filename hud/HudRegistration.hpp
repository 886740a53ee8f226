#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The battle HUD's and the tutorial's behaviour kinds, by the names scenes and templates use.
void RegisterHudKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
