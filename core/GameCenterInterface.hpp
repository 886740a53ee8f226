#pragma once
#include <string>

namespace Dreadkin {

// The facade of an outside leaderboard and achievement service. No service stands behind it: every
// operation answers at once, so nothing is ever reported and pending marks stay set.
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
