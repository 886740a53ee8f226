#include "core/GameCenterInterface.hpp"

namespace Dreadkin {

void GameCenterInterface::Initialize() {}
void GameCenterInterface::Uninitialize() {}
bool GameCenterInterface::IsSupported() {
    return true;
}
bool GameCenterInterface::IsLogin() {
    return false;
}
bool GameCenterInterface::Login() {
    return false;
}
int GameCenterInterface::LoginStatus() {
    return 0;
}
std::string GameCenterInterface::GetAccount() {
    return {};
}
std::string GameCenterInterface::GetName() {
    return {};
}
bool GameCenterInterface::SubmitScore(const std::string&, int) {
    return false;
}
int GameCenterInterface::SubmitScoreStatus(const std::string&, int) {
    return 0;
}
bool GameCenterInterface::SubmitAchievement(const std::string&, int) {
    return false;
}
int GameCenterInterface::SubmitAchievementStatus(const std::string&, int) {
    return 0;
}
bool GameCenterInterface::OpenLeaderboard() {
    return false;
}
bool GameCenterInterface::OpenLeaderboard(const std::string&) {
    return false;
}
bool GameCenterInterface::OpenAchievement() {
    return false;
}

}  // namespace Dreadkin
