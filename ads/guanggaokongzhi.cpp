/*
 * Subscribes handlers to the ad service in Awake, then works as a poller: every Update reads the
 * command once and passes it down a chain of tests to the method that serves it. Commands 1 to 3
 * are cleared by their method before it calls the service, 5 turns into 4, and 4 stays set.
 * SetCommand writes the static copy and the channel together, so the later tests of a frame see
 * the change. The handler ids gathered at start are what OnDestroy needs to unsubscribe.
 */
#include "ads/guanggaokongzhi.hpp"

#include <fmt/format.h>

#include "ads/AdCommandChannel.hpp"
#include "ads/AdSettings.hpp"
#include "engine/AdService.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace {
constexpr const char* kBannerName = "defaultBanner";
constexpr const char* kNativeBannerName = "defaultNativeBanner";
}  // namespace

void guanggaokongzhi::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaokongzhi>("guanggaokongzhi").Field("wenzi", &guanggaokongzhi::wenzi);
}

void guanggaokongzhi::SetCommand(int command) {
    guanggao = command;
    AdCommandChannel::Write(command);
}

void guanggaokongzhi::Awake() {
    // The key persists across runs: a command left from the last run must not fire now.
    SetCommand(static_cast<int>(AdCommand::Idle));
    engine::Log("Ad controller start");
    initAdService();
}

void guanggaokongzhi::initAdService() {
    engine::AdService& ad = object().runtime().ads();
    // The service outlives the scene: OnDestroy takes these handlers off again.
    auto logEvents = [](engine::AdFormat format) {
        // The returned handler holds its own copy of format, so it stays valid after initAdService
        // has returned.
        return [format](const engine::AdEvent& event) {
            engine::Log(fmt::format("{} ad event {}: {}", engine::AdFormatName(format),
                                    engine::AdEventName(event.type), event.message));
        };
    };
    handlers_.push_back(ad.AddEventHandler(engine::AdFormat::Banner, logEvents(engine::AdFormat::Banner)));
    handlers_.push_back(ad.AddEventHandler(
        engine::AdFormat::Interstitial,
        [this, log = logEvents(engine::AdFormat::Interstitial)](const engine::AdEvent& event) {
            log(event);
            // Completes what chaping starts when no interstitial is ready: the command was cleared
            // when the load was asked for, so this event has to do the showing. It uses this, so
            // the handler must not outlive the object.
            if (event.type == engine::AdEventType::Loaded) object().runtime().ads().ShowInterstitial();
        }));
    handlers_.push_back(
        ad.AddEventHandler(engine::AdFormat::RewardedVideo, logEvents(engine::AdFormat::RewardedVideo)));
    handlers_.push_back(
        ad.AddEventHandler(engine::AdFormat::NativeBanner, logEvents(engine::AdFormat::NativeBanner)));
    // Comes after the handlers are in place, so that events raised during the start reach them.
    ad.Initialize(AdSettings::BannerUnitId(), AdSettings::InterstitialUnitId());
    ad.SetGender(engine::AdGender::Male);
    engine::Log("Ad service initialised");
}

void guanggaokongzhi::OnDestroy() {
    engine::AdService& ad = object().runtime().ads();
    for (engine::SubscriptionId id : handlers_)
        ad.RemoveEventHandler(id);
    handlers_.clear();
}

void guanggaokongzhi::Update() {
    guanggao = AdCommandChannel::Read();
    // Each test sees the value the steps before it left: a 5 becomes a 4 only after the 4 was tested, so
    // the new rewarded video is asked for in the next frame.
    if (guanggao == static_cast<int>(AdCommand::ShowInterstitial)) chaping();
    if (guanggao == static_cast<int>(AdCommand::ShowBanner)) guanggaotiao();
    if (guanggao == static_cast<int>(AdCommand::RemoveBanners)) guanbiguanggaotiao();
    if (guanggao == static_cast<int>(AdCommand::LoadRewardedVideo)) duqu();
    if (guanggao == static_cast<int>(AdCommand::ShowRewardedVideo)) bofang();
}

void guanggaokongzhi::chaping() {
    // Cleared first: left at 1, the command would be read again and served anew in the next frame.
    SetCommand(static_cast<int>(AdCommand::Idle));
    engine::AdService& ad = object().runtime().ads();
    if (ad.IsInterstitialReady())
        ad.ShowInterstitial();
    else
        ad.LoadInterstitial();
}

void guanggaokongzhi::guanggaotiao() {
    SetCommand(static_cast<int>(AdCommand::Idle));
    object().runtime().ads().ShowBannerRelative(engine::AdBannerSize::SmartBanner,
                                                engine::AdPosition::BottomCenter, 0, kBannerName);
}

void guanggaokongzhi::guanbiguanggaotiao() {
    SetCommand(static_cast<int>(AdCommand::Idle));
    engine::AdService& ad = object().runtime().ads();
    // Must be the name guanggaotiao gave the banner, which is how the two methods mean the same
    // one.
    ad.RemoveBanner(kBannerName);
    ad.RemoveNativeBanner(kNativeBannerName);
}

void guanggaokongzhi::duqu() {
    object().runtime().ads().LoadRewardedVideo(AdSettings::RewardedVideoUnitId());
}

void guanggaokongzhi::bofang() {
    object().runtime().ads().ShowRewardedVideo();
    // Replacing the 5 keeps the next Update from asking for the show again.
    SetCommand(static_cast<int>(AdCommand::LoadRewardedVideo));
}
