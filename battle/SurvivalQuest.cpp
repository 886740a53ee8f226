/*
 * Stamps the start of a survival mission and shows its seconds as a clock.
 */
#include "battle/SurvivalQuest.hpp"

#include <fmt/format.h>

#include "engine/Time.hpp"

namespace Dreadkin {

void SurvivalQuest::Init() {
    Quest::Init();
    questType = QuestType::Survival;
    startedTime = engine::Time::Now();
}

std::string SurvivalQuest::GetQuestInfo() const {
    // For example, 125 seconds gives "02:05".
    return fmt::format("{:02}:{:02}", timeSurvive / 60, timeSurvive % 60);
}

}  // namespace Dreadkin
