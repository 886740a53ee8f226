#pragma once
// The outside leaderboard and achievement service, and its recording fake.
#include <string>

#include "engine/Services.hpp"

namespace engine {

// Every operation answers at once.
class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;

    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual bool IsSupported() = 0;
    virtual bool IsLogin() = 0;
    virtual bool Login() = 0;
    virtual int LoginStatus() = 0;
    virtual std::string GetAccount() = 0;
    virtual std::string GetName() = 0;
    // True when the service took the report.
    virtual bool SubmitScore(const std::string& category, int score) = 0;
    virtual int SubmitScoreStatus(const std::string& category, int score) = 0;
    // `percent` is 0 to 100; true when the service took the report.
    virtual bool SubmitAchievement(const std::string& category, int percent) = 0;
    virtual int SubmitAchievementStatus(const std::string& category, int percent) = 0;
    virtual bool OpenLeaderboard() = 0;
    virtual bool OpenLeaderboard(const std::string& category) = 0;
    virtual bool OpenAchievement() = 0;
};

// No service behind it: records every call and answers as it is told. Untold, it answers as a service
// that nobody is logged in to: supported, not logged in, status 0, empty names, every report refused.
class FakeLeaderboardService : public LeaderboardService {
public:
    bool supported = true;
    // IsLogin and Login answer this.
    bool loggedIn = false;
    int loginStatus = 0;
    std::string account;
    std::string name;
    // SubmitScore and SubmitAchievement answer this.
    bool acceptsReports = false;
    // The two status queries answer this.
    int reportStatus = 0;
    // The three Open operations answer this.
    bool opens = false;

    void Initialize() override;
    void Uninitialize() override;
    bool IsSupported() override;
    bool IsLogin() override;
    bool Login() override;
    int LoginStatus() override;
    std::string GetAccount() override;
    std::string GetName() override;
    bool SubmitScore(const std::string& category, int score) override;
    int SubmitScoreStatus(const std::string& category, int score) override;
    bool SubmitAchievement(const std::string& category, int percent) override;
    int SubmitAchievementStatus(const std::string& category, int percent) override;
    bool OpenLeaderboard() override;
    bool OpenLeaderboard(const std::string& category) override;
    bool OpenAchievement() override;

    CallRecord record;
};

}  // namespace engine
