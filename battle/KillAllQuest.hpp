#pragma once
#include "battle/Quest.hpp"

namespace Dreadkin {

// Kill every enemy the proximity triggers of the battle bring.
class KillAllQuest : public Quest {
public:
    void Init() override;
    // Completed once no enemy is left and every trigger has spawned all it will.
    void DoLogic() override;
    std::string GetQuestInfo() const override;

    int EnemyLeft() const { return enemyLeft; }

private:
    int enemyLeft = 0;
};

}  // namespace Dreadkin
