#pragma once

namespace engine {
class ComponentKinds;
class InputSystem;
}  // namespace engine

namespace Dreadkin {

// The behaviour kinds of the battle, by the names scenes and templates use.
void RegisterBattleKinds(engine::ComponentKinds& kinds);

// The desktop's named buttons and axes of the battle input: "Fire1" (Space), "Weapon1" to "Weapon3"
// (keys 1 to 3), "Horizontal" (A, D) and "Vertical" (S, W). "K", "H" and "N" answer to their own keys.
// Once per runtime.
void MapBattleInput(engine::InputSystem& input);

}  // namespace Dreadkin
