/*
 * Forwards each static call to the leaderboard service of the runtime that is current at that
 * moment, and answers by itself when there is none. The service is looked up anew on every call,
 * so no pointer is kept across a change of runtime. The two calls without a result then do
 * nothing, and most others give false, 0 or an empty string.
 */
#include "core/GameCenterInterface.hpp"

#include "engine/LeaderboardService.hpp"
#include "engine/Runtime.hpp"

namespace Dreadkin {

namespace {
// The current runtime's leaderboard service; null when no runtime runs (the progress may be built
// without one), in which case the facade answers as a service nobody is logged in to.
engine::LeaderboardService* Service() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime ? &runtime->leaderboard() : nullptr;
}
}  // namespace

void GameCenterInterface::Initialize() {
    if (auto* s = Service()) s->Initialize();
}
void GameCenterInterface::Uninitialize() {
    if (auto* s = Service()) s->Uninitialize();
}
bool GameCenterInterface::IsSupported() {
    auto* s = Service();
    // The one fallback that is positive: without a runtime the service still counts as supported,
    // while IsLogin says that nobody is logged in.
    return s ? s->IsSupported() : true;
}
bool GameCenterInterface::IsLogin() {
    auto* s = Service();
    return s && s->IsLogin();
}
bool GameCenterInterface::Login() {
    auto* s = Service();
    return s && s->Login();
}
int GameCenterInterface::LoginStatus() {
    auto* s = Service();
    return s ? s->LoginStatus() : 0;
}
std::string GameCenterInterface::GetAccount() {
    auto* s = Service();
    return s ? s->GetAccount() : std::string();
}
std::string GameCenterInterface::GetName() {
    auto* s = Service();
    return s ? s->GetName() : std::string();
}
bool GameCenterInterface::SubmitScore(const std::string& category, int score) {
    auto* s = Service();
    return s && s->SubmitScore(category, score);
}
int GameCenterInterface::SubmitScoreStatus(const std::string& category, int score) {
    auto* s = Service();
    return s ? s->SubmitScoreStatus(category, score) : 0;
}
bool GameCenterInterface::SubmitAchievement(const std::string& category, int percent) {
    auto* s = Service();
    // The short circuit gives false without a service, the same answer as a refused report, so a
    // caller cannot tell the two apart and may simply keep its report pending.
    return s && s->SubmitAchievement(category, percent);
}
int GameCenterInterface::SubmitAchievementStatus(const std::string& category, int percent) {
    auto* s = Service();
    return s ? s->SubmitAchievementStatus(category, percent) : 0;
}
bool GameCenterInterface::OpenLeaderboard() {
    auto* s = Service();
    return s && s->OpenLeaderboard();
}
bool GameCenterInterface::OpenLeaderboard(const std::string& category) {
    auto* s = Service();
    return s && s->OpenLeaderboard(category);
}
bool GameCenterInterface::OpenAchievement() {
    auto* s = Service();
    return s && s->OpenAchievement();
}

}  // namespace Dreadkin
