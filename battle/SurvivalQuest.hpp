#pragma once
#include "battle/Quest.hpp"

namespace Dreadkin {

// Survive. The time survived is not counted, so the text stays at "00:00".
class SurvivalQuest : public Quest {
public:
    void Init() override;
    // Minutes and seconds of `timeSurvive`, two digits each: "mm:ss".
    std::string GetQuestInfo() const override;

    float StartedTime() const { return startedTime; }

private:
    float startedTime = 0.0f;
    int timeSurvive = 0;  // whole seconds
};

}  // namespace Dreadkin
