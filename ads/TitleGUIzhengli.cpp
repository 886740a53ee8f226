/*
 * Runs the rewarded videos: Start subscribes to the video service, and Update turns the polled
 * command into a load or a play. A load request is used up in one frame, while a play request
 * leaves a load request behind, so that the next video is asked for. When a video ends, the
 * service calls back into AdFinished, which pays by the reward kind in the settings and clears the
 * playing flag. Start must run before Update, which indexes the list that Start fills, and
 * OnDestroy drops the subscriptions.
 */
#include "ads/TitleGUIzhengli.hpp"

#include <fmt/format.h>

#include "ads/AdCommandChannel.hpp"
#include "ads/AdSettings.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "engine/Settings.hpp"
#include "engine/VideoAdService.hpp"

namespace {

// An index into `placementIdList`, which copies the order of `placements` in the constructor:
// default at 0, rewarded at 1. Reordering that list would make Update load and play the wrong
// placement.
constexpr int kRewardedEntry = 1;
constexpr int kBonusPerVideo = 360;

engine::VideoAdOptions PlayOptions() {
    return {
        {"userTag", std::string("test_user_id")},
        {"alertTitle", std::string("Careful!")},
        {"alertText", std::string("If the video isn't completed you won't get your reward! Are you sure you "
                                  "want to close early?")},
        {"closeText", std::string("Close")},
        {"continueText", std::string("Keep Watching")},
        {"orientation", true},
    };
}

std::string FinishLine(const std::string& placementId, const engine::VideoAdFinish& finish) {
    return fmt::format("Ad finished - placementID {}, was call to action clicked:{}, is completed view:{}",
                       placementId, finish.callToActionClicked, finish.isCompletedView);
}

}  // namespace

void DebugLog(const std::string& message) {
    engine::Log(fmt::format("VideoAdsSample {}: {}", engine::Application::Today(), message));
}

TitleGUIzhengli::TitleGUIzhengli(engine::Object& owner)
    : Behaviour(owner),
      iOSAppID(AdSettings::VideoIosAppId()),
      androidAppID(AdSettings::VideoAndroidAppId()),
      windowsAppID(AdSettings::VideoWindowsAppId()),
      placements{{AdSettings::VideoDefaultPlacement(), false},
                 {AdSettings::VideoRewardedPlacement(), false}} {}

void TitleGUIzhengli::Register(engine::ComponentKinds& kinds) {
    kinds.Register<TitleGUIzhengli>("TitleGUIzhengli")
        .Field("shanchu1", &TitleGUIzhengli::shanchu1)
        .Field("shanchu2", &TitleGUIzhengli::shanchu2)
        .Field("shanchu3", &TitleGUIzhengli::shanchu3);
}

void TitleGUIzhengli::Start() {
    // Cleared first so that the list holds exactly the current placements, in their order.
    placementIdList.clear();
    for (const auto& [id, playable] : placements)
        placementIdList.push_back(id);

    engine::VideoAdService& service = object().runtime().videoAds();
    DebugLog("Initializing video ads");
    service.Initialize(androidAppID, placementIdList);

    handlers_.push_back(service.adStarted.Add([](const std::string& id) {
        DebugLog("Ad " + id + " is starting!  Pause your game  animation or sound here.");
    }));
    // This handler only logs. Paying here as well would grant each reward twice.
    handlers_.push_back(
        service.adFinished.Add([](const std::string& id, const engine::VideoAdFinish& finish) {
            DebugLog(FinishLine(id, finish));
        }));
    handlers_.push_back(service.playableChanged.Add([this](const std::string& id, bool playable) {
        DebugLog(fmt::format("Ad's playable state has been changed! placementID {}. Now: {}", id, playable));
        for (auto& entry : placements)
            if (entry.first == id) {
                entry.second = playable;
                return;
            }
        // A placement first heard of here is added to `placements` only. `placementIdList` stays
        // as Start built it, so the rewarded index still holds.
        placements.emplace_back(id, playable);
    }));
    handlers_.push_back(service.log.Add([](const std::string& text) { DebugLog("Log: " + text); }));
    handlers_.push_back(service.initialized.Add([this] {
        adInited = true;
        DebugLog("SDK initialized");
    }));
    // The second finish handler is the one that pays: one reward per finished video.
    handlers_.push_back(
        service.adFinished.Add([this](const std::string& id, const engine::VideoAdFinish& finish) {
            DebugLog(FinishLine(id, finish));
            AdFinished(finish);
        }));
}

// Some handlers capture `this`, so they must be removed before the object goes, or the service
// would call into a destroyed behaviour.
void TitleGUIzhengli::OnDestroy() {
    engine::VideoAdService& service = object().runtime().videoAds();
    for (engine::SubscriptionId id : handlers_)
        service.Unsubscribe(id);
    handlers_.clear();
}

void TitleGUIzhengli::Update() {
    guanggao = AdCommandChannel::Read();
    const std::string& rewarded = placementIdList[kRewardedEntry];
    if (guanggao == static_cast<int>(AdCommand::LoadRewardedVideo)) {
        object().runtime().videoAds().LoadAd(rewarded);
        guanggao = static_cast<int>(AdCommand::Idle);
        // Writing 0 makes one request cause one load; otherwise the load would be repeated every
        // frame. The local copy is 0 too, so the play test below fails in this frame.
        AdCommandChannel::Write(guanggao);
    }
    if (guanggao == static_cast<int>(AdCommand::ShowRewardedVideo)) {
        // Reading 5 writes 4 and plays. If nobody else changes the key, the next frame reads 4,
        // starts a load and writes 0.
        guanggao = static_cast<int>(AdCommand::LoadRewardedVideo);
        AdCommandChannel::Write(guanggao);
        // Played whether or not the service called it playable: a video that is not ready is its concern.
        object().runtime().videoAds().PlayAd(PlayOptions(), rewarded);
    }
}

void TitleGUIzhengli::AdFinished(const engine::VideoAdFinish& finish) {
    // A click on the advert counts as much as a full view. With neither, the reward is skipped but
    // the playing flag is still cleared below.
    if (finish.callToActionClicked || finish.isCompletedView) {
        vunguanggaoleixing = engine::Settings::GetInt(AdKeys::kVideoRewardKind, 0);
        if (vunguanggaoleixing == static_cast<int>(VideoRewardKind::BonusCounter)) {
            // Adds to the stored value, not to the static copy, so changes made by other scripts
            // since the last video are kept: 100 becomes 460.
            znzbaoshi = engine::Settings::GetInt(AdKeys::kBonusCounter, 0) + kBonusPerVideo;
            engine::Settings::SetInt(AdKeys::kBonusCounter, znzbaoshi);
        } else if (vunguanggaoleixing != 2) {
            // A kind this controller does not know: the video changes nothing, the music stays off.
            return;
        }
    }
    // Reached after an unrewarded video and after kinds 1 and 2. Kind 2 pays nothing here, yet
    // still clears the flag.
    vunyinyue = 0;
    engine::Settings::SetInt(AdKeys::kVideoPlaying, vunyinyue);
}
