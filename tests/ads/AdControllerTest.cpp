/*
 * Checks how the controller turns the number in the "guanggao" setting into calls on the ad
 * service. Each frame it reads the key, acts on it and may change it: 1, 2 and 3 become 0, 5
 * becomes 4, and 4 stays. Service events reach it by a second path, where a loaded interstitial is
 * shown without the key. The fake service records the calls, and the tests compare that record,
 * the key and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.hpp"
#include "ads/AdSettings.hpp"
#include "ads/guanggaokongzhi.hpp"

namespace ads_test {
namespace {

using engine::AdEventType;
using engine::AdFormat;
using engine::ServiceCall;
using Calls = std::vector<ServiceCall>;

class AdControllerTest : public AdsFixture {
protected:
    // A controller created (and started) as a scene would; the service's record starts empty after it.
    guanggaokongzhi& Controller() {
        // Creation sets the key to 0, so a command has to be written after Controller() returns,
        // or it is lost.
        guanggaokongzhi& controller = Make<guanggaokongzhi>("AdController");
        runtime->Step(1.0f / 60.0f);
        ads->record.Clear();
        return controller;
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
};

TEST_F(AdControllerTest, CreationClearsTheCommandAndStartsTheService) {
    SetKey("guanggao", 3);  // left over from the last run
    runtime->log().ClearCaptured();
    Make<guanggaokongzhi>("AdController");
    // The fallback -1 tells a key that was set to 0 from one that does not exist.
    EXPECT_EQ(Key("guanggao", -1), 0);
    EXPECT_EQ(guanggaokongzhi::guanggao, 0);
    EXPECT_EQ(ads->record.calls(),
              (Calls{{"Initialize", {AdSettings::BannerUnitId(), AdSettings::InterstitialUnitId()}},
                     {"SetGender", {"Male"}}}));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Ad controller start", "Ad service initialised"}));
    EXPECT_EQ(AdSettings::BannerUnitId().size(), 38u);

    // A surviving 3 would have given RemoveBanner and RemoveNativeBanner in this frame.
    ads->record.Clear();
    Frame();
    EXPECT_TRUE(ads->record.Names().empty()) << "the leftover 3 removed no banner";
}

// Each command, written before a frame, and what the frame does with it.
TEST_F(AdControllerTest, EachCommandCallsTheServiceOnce) {
    struct Case {
        int command;
        bool interstitialReady;
        Calls calls;
        int keyAfter;
    };
    // Command 1 asks whether an interstitial is ready, then shows it or loads one. Command 5
    // leaves a 4 behind, which asks for the next video. 6 and -1 make no call and stay in the key.
    const Case cases[] = {
        {0, false, {}, 0},
        {1, true, {{"IsInterstitialReady", {}}, {"ShowInterstitial", {}}}, 0},
        {1, false, {{"IsInterstitialReady", {}}, {"LoadInterstitial", {}}}, 0},
        {2, false, {{"ShowBannerRelative", {"SmartBanner", "BottomCenter", "0", "defaultBanner"}}}, 0},
        {3, false, {{"RemoveBanner", {"defaultBanner"}}, {"RemoveNativeBanner", {"defaultNativeBanner"}}}, 0},
        {4, false, {{"LoadRewardedVideo", {AdSettings::RewardedVideoUnitId()}}}, 4},
        {5, false, {{"ShowRewardedVideo", {}}}, 4},
        {6, false, {}, 6},
        {-1, false, {}, -1},
    };
    Controller();
    // One controller serves all cases; each writes its own command, so a 4 left by the case before
    // has no effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << (c.interstitialReady ? ", ready" : ""));
        SetKey("guanggao", c.command);
        ads->interstitialReady = c.interstitialReady;
        ads->record.Clear();
        Frame();
        EXPECT_EQ(ads->record.calls(), c.calls);
        EXPECT_EQ(Key("guanggao"), c.keyAfter);
        EXPECT_EQ(guanggaokongzhi::guanggao, c.keyAfter);
    }
}

TEST_F(AdControllerTest, ARewardedVideoIsAskedForEveryFrameUntilAnotherCommand) {
    Controller();
    // The first frame shows the video and writes 4; the three frames after it each load, as
    // nothing takes the 4 away. The 0 written below then stops it at three.
    SetKey("guanggao", 5);
    Frame();
    EXPECT_EQ(ads->record.Names(), (std::vector<std::string>{"ShowRewardedVideo"}))
        << "the new request waits for the next frame";
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(ads->record.Names(), (std::vector<std::string>{"ShowRewardedVideo", "LoadRewardedVideo",
                                                             "LoadRewardedVideo", "LoadRewardedVideo"}));
    SetKey("guanggao", 0);
    Frame();
    EXPECT_EQ(ads->record.Count("LoadRewardedVideo"), 3);
}

TEST_F(AdControllerTest, AnInterstitialAskedForIsShownWhenItHasLoaded) {
    Controller();
    SetKey("guanggao", 1);
    Frame();
    EXPECT_EQ(ads->record.Names(), (std::vector<std::string>{"IsInterstitialReady", "LoadInterstitial"}));
    EXPECT_EQ(Key("guanggao"), 0);

    runtime->log().ClearCaptured();
    // The key is already 0 here, so this show comes from the event handler and not from the
    // polling.
    ads->Raise(AdFormat::Interstitial, AdEventType::Loaded);
    EXPECT_EQ(ads->record.Count("ShowInterstitial"), 1);
    ads->Raise(AdFormat::Interstitial, AdEventType::FailedToLoad, "no fill");
    ads->Raise(AdFormat::Banner, AdEventType::Loaded, "320x50");
    ads->Raise(AdFormat::RewardedVideo, AdEventType::Rewarded, "coins");
    ads->Raise(AdFormat::NativeBanner, AdEventType::Closed);
    EXPECT_EQ(ads->record.Count("ShowInterstitial"), 1) << "the other events are only logged";
    EXPECT_EQ(ads->record.Count("ShowBannerRelative"), 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Interstitial ad event Loaded: ",
                              "Interstitial ad event FailedToLoad: no fill",
                              "Banner ad event Loaded: 320x50",
                              "RewardedVideo ad event Rewarded: coins",
                              "NativeBanner ad event Closed: ",
                          }));
}

TEST_F(AdControllerTest, ADestroyedControllerHearsNoMoreEvents) {
    guanggaokongzhi& controller = Controller();
    // Left connected, the controller would answer the Loaded event below with ShowInterstitial and
    // a log line.
    engine::Object::Destroy(&controller.object());
    Frame();
    runtime->log().ClearCaptured();
    ads->Raise(AdFormat::Interstitial, AdEventType::Loaded);
    EXPECT_TRUE(ads->record.Names().empty());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(AdControllerTest, TheUnitIdsNeverReachTheLog) {
    Controller();
    // The captured log is not cleared after creation, so the lines written while Initialize
    // received two of the ids are searched too.
    for (int command : {1, 2, 3, 4, 5}) {
        SetKey("guanggao", command);
        Frame();
    }
    for (const auto& line : LogLines())
        for (const std::string& id : {AdSettings::BannerUnitId(), AdSettings::InterstitialUnitId(),
                                      AdSettings::RewardedVideoUnitId()})
            EXPECT_EQ(line.find(id), std::string::npos) << line;
}

}  // namespace
}  // namespace ads_test
