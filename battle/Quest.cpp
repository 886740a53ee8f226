/*
 * Gives missions their display names and a common start that derived missions extend by calling
 * Quest::Init.
 */
#include "battle/Quest.hpp"

#include "battle/GameScene.hpp"

namespace Dreadkin {

std::string_view QuestTypeName(QuestType type) {
    switch (type) {
        case QuestType::Bomb:
            return "Bomb";
        case QuestType::KillAll:
            return "KillAll";
        case QuestType::Survival:
            return "Survival";
    }
    // Reached only by a value outside the named enumerators.
    return "";
}

void Quest::Init() {
    questCompleted = false;
    gameScene = GameScene::Current();
}

void Quest::DoLogic() {}

}  // namespace Dreadkin
