#include "battle/BattleRegistration.hpp"

#include "battle/GameScript.hpp"

namespace Dreadkin {

void RegisterBattleKinds(engine::ComponentKinds& kinds) {
    GameScript::Register(kinds);
}

}  // namespace Dreadkin
