#pragma once
#include <string>

namespace Dreadkin {

// The facade of the outside leaderboard and achievement service: the current runtime's service
// (engine/LeaderboardService.hpp). Every operation answers at once; the runtime's own fake, like the
// facade without a runtime, refuses every report, so pending marks stay set.
class GameCenterInterface {
public:
    static void Initialize();
    static void Uninitialize();
    static bool IsSupported();
    static bool IsLogin();
    static bool Login();
    static int LoginStatus();
    static std::string GetAccount();
    static std::string GetName();
    static bool SubmitScore(const std::string& category, int score);
    static int SubmitScoreStatus(const std::string& category, int score);
    // True when the service took the report; `percent` is 0 to 100.
    static bool SubmitAchievement(const std::string& category, int percent);
    static int SubmitAchievementStatus(const std::string& category, int percent);
    static bool OpenLeaderboard();
    static bool OpenLeaderboard(const std::string& category);
    static bool OpenAchievement();
};

}  // namespace Dreadkin
