/*
 * Reads the scene's enemy count on each logic step and words the last reading as the mission text.
 */
#include "battle/KillAllQuest.hpp"

#include <fmt/format.h>

#include "battle/GameScene.hpp"

namespace Dreadkin {

void KillAllQuest::Init() {
    Quest::Init();
    questType = QuestType::KillAll;
}

void KillAllQuest::DoLogic() {
    if (!gameScene) return;
    enemyLeft = gameScene->EnemyNum();
    // The trigger test keeps a pause between spawns, with no enemy standing, from completing the
    // quest.
    if (enemyLeft == 0 && gameScene->TriggersAllMaxSpawned()) questCompleted = true;
}

std::string KillAllQuest::GetQuestInfo() const {
    if (questCompleted) return "Mission Complete";
    // A count of ten or more is not shown.
    return enemyLeft < 10 ? fmt::format("Mission: Kill Them All  {}", enemyLeft)
                          : "Mission: Kill Them All  ???";
}

}  // namespace Dreadkin
