#pragma once
#include <string>
#include <string_view>

#include "engine/Handle.hpp"

namespace Dreadkin {

class GameScene;

enum class QuestType : int { Bomb = 0, KillAll = 1, Survival = 2 };

// The type's name as the mission text shows it ("Bomb", "KillAll", "Survival").
std::string_view QuestTypeName(QuestType type);

// A battle's mission. The battle scene owns it; nothing in the shipped battles sets one.
class Quest {
public:
    virtual ~Quest() = default;

    // Clears the completion and takes the current battle scene (null outside a battle).
    virtual void Init();
    virtual void DoLogic();
    // The text shown to the player.
    virtual std::string GetQuestInfo() const = 0;

    bool QuestCompleted() const { return questCompleted; }
    QuestType GetQuestType() const { return questType; }

protected:
    bool questCompleted = false;
    QuestType questType = QuestType::Bomb;
    engine::Handle<GameScene> gameScene;
};

}  // namespace Dreadkin
