/*
 * Looks the HUD up by object name on each call and caches nothing.
 */
#include "battle/BattleHud.hpp"

#include "engine/Object.hpp"

namespace Dreadkin {

BattleHud* BattleHud::Find() {
    engine::Object* holder = engine::Object::Find("SceneGUI");
    return holder ? holder->GetComponent<BattleHud>() : nullptr;
}

}  // namespace Dreadkin
