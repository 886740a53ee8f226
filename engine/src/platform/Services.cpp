/*
 * Hands out the current Runtime's ad, video-ad and leaderboard services, turns ad enums into text,
 * and implements fakes of the three services. A fake contacts nothing: each call is noted in its
 * record with its arguments as strings, and a query answers from a field that is set from outside.
 * No fake method here changes those answers or raises an event, so loading an ad does not make it
 * ready and logging in does not change the login state. Event handlers are kept under subscription
 * ids.
 */
#include "engine/Services.hpp"

#include <atomic>

#include "engine/AdService.hpp"
#include "engine/LeaderboardService.hpp"
#include "engine/Runtime.hpp"
#include "engine/VideoAdService.hpp"

namespace engine {

namespace {
// Starts at 1, so 0 is not handed out as an id unless the counter wraps round.
std::atomic<SubscriptionId> gNextSubscription{1};
}  // namespace

// One counter serves the whole process, not one per Runtime, and being atomic it gives no two
// threads the same id.
SubscriptionId NextSubscriptionId() {
    return gNextSubscription++;
}

namespace Services {
AdService& Ads() {
    return Runtime::Current().ads();
}
VideoAdService& VideoAds() {
    return Runtime::Current().videoAds();
}
LeaderboardService& Leaderboard() {
    return Runtime::Current().leaderboard();
}
}  // namespace Services

// ---------------------------------------------------------------------------------------------
// Ad service

std::string_view AdEventName(AdEventType type) {
    // There is no default case, so a compiler with switch warnings on can point out an enum value
    // added without a name. The return after the switch serves a number cast to the enum that
    // matches none of its values. The other name functions below follow the same pattern.
    switch (type) {
        case AdEventType::Loaded:
            return "Loaded";
        case AdEventType::FailedToLoad:
            return "FailedToLoad";
        case AdEventType::Opened:
            return "Opened";
        case AdEventType::Closed:
            return "Closed";
        case AdEventType::LeftApplication:
            return "LeftApplication";
        case AdEventType::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::NativeBanner:
            return "NativeBanner";
    }
    return "Unknown";
}

std::string_view AdGenderName(AdGender gender) {
    switch (gender) {
        // A gender that is really Unknown and a value outside the enum give the same text, so the
        // record cannot tell them apart.
        case AdGender::Unknown:
            return "Unknown";
        case AdGender::Male:
            return "Male";
        case AdGender::Female:
            return "Female";
    }
    return "Unknown";
}

std::string_view AdBannerSizeName(AdBannerSize size) {
    switch (size) {
        case AdBannerSize::Banner:
            return "Banner";
        case AdBannerSize::SmartBanner:
            return "SmartBanner";
    }
    return "Unknown";
}

std::string_view AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopCenter:
            return "TopCenter";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::Centered:
            return "Centered";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomCenter:
            return "BottomCenter";
        case AdPosition::BottomRight:
            return "BottomRight";
    }
    return "Unknown";
}

// All formats share one event list, so the handler is wrapped in a filter: one added for Banner is
// still called through when an Interstitial event is raised, but returns without passing it on. An
// empty handler also gets an id and simply does nothing. The wrapper owns its copy of the handler,
// so the caller need not keep one.
SubscriptionId AdService::AddEventHandler(AdFormat format, EventHandler handler) {
    return events_.Add([format, handler = std::move(handler)](AdFormat raised, const AdEvent& event) {
        if (raised == format && handler) handler(event);
    });
}

void FakeAdService::Initialize(const std::string& bannerUnitId, const std::string& interstitialUnitId) {
    record.Add("Initialize", {bannerUnitId, interstitialUnitId});
}
void FakeAdService::SetGender(AdGender gender) {
    record.Add("SetGender", {std::string(AdGenderName(gender))});
}
// The question itself is recorded too, so code that polls for readiness adds one entry per call.
bool FakeAdService::IsInterstitialReady() {
    record.Add("IsInterstitialReady");
    return interstitialReady;
}
// Leaves interstitialReady as it was; whoever drives the fake sets that field to play a finished
// load.
void FakeAdService::LoadInterstitial() {
    record.Add("LoadInterstitial");
}
void FakeAdService::ShowInterstitial() {
    record.Add("ShowInterstitial");
}
void FakeAdService::ShowBannerRelative(AdBannerSize size, AdPosition position, int marginY,
                                       const std::string& name) {
    // Arguments go in as text in the order of the parameters: size, position, margin, name. A
    // margin of -20 is recorded as "-20".
    record.Add("ShowBannerRelative", {std::string(AdBannerSizeName(size)),
                                      std::string(AdPositionName(position)), std::to_string(marginY), name});
}
void FakeAdService::RemoveBanner(const std::string& name) {
    record.Add("RemoveBanner", {name});
}
void FakeAdService::RemoveNativeBanner(const std::string& name) {
    record.Add("RemoveNativeBanner", {name});
}
void FakeAdService::LoadRewardedVideo(const std::string& unitId) {
    record.Add("LoadRewardedVideo", {unitId});
}
void FakeAdService::ShowRewardedVideo() {
    record.Add("ShowRewardedVideo");
}

// ---------------------------------------------------------------------------------------------
// Video-ad service

void VideoAdService::Unsubscribe(SubscriptionId id) {
    // The caller gives only an id, not the event it belongs to, so the lists are tried in turn and
    // the first that reports a removal ends the search. This relies on an id standing in one list
    // only, which ids taken from NextSubscriptionId fulfil. An id that none of them knows runs
    // through all five.
    adStarted.Remove(id) || adFinished.Remove(id) || playableChanged.Remove(id) || log.Remove(id) ||
        initialized.Remove(id);
}

void FakeVideoAdService::Initialize(const std::string& appId, const std::vector<std::string>& placementIds) {
    std::vector<std::string> args{appId};
    // The app id comes first and the placements follow in their given order: app "x" with "a" and
    // "b" is recorded as x, a, b.
    args.insert(args.end(), placementIds.begin(), placementIds.end());
    record.Add("Initialize", std::move(args));
}
void FakeVideoAdService::LoadAd(const std::string& placementId) {
    record.Add("LoadAd", {placementId});
}
void FakeVideoAdService::PlayAd(const VideoAdOptions& options, const std::string& placementId) {
    // The options do not go into the record, only the placement does. They are kept here instead,
    // and each call overwrites those of the call before.
    lastPlayOptions = options;
    record.Add("PlayAd", {placementId});
}

// ---------------------------------------------------------------------------------------------
// Leaderboard service

void FakeLeaderboardService::Initialize() {
    record.Add("Initialize");
}
// Only recorded: the login state, account and other answers stay as they were set.
void FakeLeaderboardService::Uninitialize() {
    record.Add("Uninitialize");
}
bool FakeLeaderboardService::IsSupported() {
    record.Add("IsSupported");
    return supported;
}
bool FakeLeaderboardService::IsLogin() {
    record.Add("IsLogin");
    return loggedIn;
}
// Gives the same field as IsLogin and does not set it, so a successful login has to be arranged
// before the call.
bool FakeLeaderboardService::Login() {
    record.Add("Login");
    return loggedIn;
}
int FakeLeaderboardService::LoginStatus() {
    record.Add("LoginStatus");
    return loginStatus;
}
std::string FakeLeaderboardService::GetAccount() {
    record.Add("GetAccount");
    return account;
}
std::string FakeLeaderboardService::GetName() {
    record.Add("GetName");
    return name;
}
bool FakeLeaderboardService::SubmitScore(const std::string& category, int score) {
    record.Add("SubmitScore", {category, std::to_string(score)});
    return acceptsReports;
}
// The status comes from its own field, not from acceptsReports, so the two must be set to agree
// where a caller uses both forms.
int FakeLeaderboardService::SubmitScoreStatus(const std::string& category, int score) {
    record.Add("SubmitScoreStatus", {category, std::to_string(score)});
    return reportStatus;
}
bool FakeLeaderboardService::SubmitAchievement(const std::string& category, int percent) {
    record.Add("SubmitAchievement", {category, std::to_string(percent)});
    return acceptsReports;
}
int FakeLeaderboardService::SubmitAchievementStatus(const std::string& category, int percent) {
    record.Add("SubmitAchievementStatus", {category, std::to_string(percent)});
    return reportStatus;
}
bool FakeLeaderboardService::OpenLeaderboard() {
    record.Add("OpenLeaderboard");
    return opens;
}
// Recorded under the same name as the form without a category; only the argument tells the two
// calls apart.
bool FakeLeaderboardService::OpenLeaderboard(const std::string& category) {
    record.Add("OpenLeaderboard", {category});
    return opens;
}
bool FakeLeaderboardService::OpenAchievement() {
    record.Add("OpenAchievement");
    return opens;
}

}  // namespace engine
