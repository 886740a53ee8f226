#pragma once

namespace engine {
class ComponentKinds;
}

namespace Dreadkin {

// The behaviour kinds of the battle, by the names scenes and templates use.
void RegisterBattleKinds(engine::ComponentKinds& kinds);

}  // namespace Dreadkin
