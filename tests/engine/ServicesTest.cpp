/*
 * Tests the outside services, which are adverts, video adverts and a leaderboard, by way of the
 * recording fakes a runtime starts with, along with the event type their handlers hang on. A fake
 * notes the calls made to it, gives answers the test can set through its fields, and raises events
 * only when the test tells it to. Two helper classes then check the order of teardown: objects are
 * destroyed while the service they subscribed to still exists. The last test covers the date a
 * runtime reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/AdService.hpp"
#include "engine/Behaviour.hpp"
#include "engine/LeaderboardService.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/VideoAdService.hpp"

namespace {

using namespace engine;
using ServicesTest = test_support::RuntimeFixture;

TEST(ServiceEventTest, HandlersRunInOrderAndCanBeTakenOff) {
    ServiceEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the id
    // assigned after both exist.
    SubscriptionId second = 0;
    SubscriptionId first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The second handler must not run although the round has already begun, and the third must
        // not be skipped, so a removal cannot simply shift the list under the loop.
        event.Remove(second);  // taken off while the event is being raised
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third 7"}));
    EXPECT_EQ(event.size(), 2u);
    // Remove tells whether the id was there, and this one was already taken off.
    EXPECT_FALSE(event.Remove(second));
    EXPECT_TRUE(event.Remove(first));

    ServiceEvent<> other;
    EXPECT_NE(other.Add([] {}), first) << "ids are unique across events";
}

TEST_F(ServicesTest, TheRuntimeStartsWithRecordingFakes) {
    auto* ads = dynamic_cast<FakeAdService*>(&runtime->ads());
    auto* video = dynamic_cast<FakeVideoAdService*>(&runtime->videoAds());
    auto* board = dynamic_cast<FakeLeaderboardService*>(&runtime->leaderboard());
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(&Services::Ads(), ads);

    auto mine = std::make_unique<FakeAdService>();
    // Taken before the move, which empties the unique_ptr; the runtime owns the service from then
    // on.
    FakeAdService* installed = mine.get();
    runtime->SetAdService(std::move(mine));
    EXPECT_EQ(&Services::Ads(), installed);
    runtime->SetAdService(nullptr);
    EXPECT_NE(dynamic_cast<FakeAdService*>(&Services::Ads()), nullptr) << "null puts a fresh fake back";
}

TEST_F(ServicesTest, TheAdFakeRecordsCallsAndAnswersPerFormat) {
    FakeAdService ads;
    std::vector<std::string> heard;
    SubscriptionId banner = ads.AddEventHandler(AdFormat::Banner, [&](const AdEvent& e) {
        heard.push_back(std::string("banner ") + std::string(AdEventName(e.type)) + " " + e.message);
    });
    ads.AddEventHandler(AdFormat::Interstitial, [&](const AdEvent& e) {
        heard.push_back("interstitial " + std::string(AdEventName(e.type)));
    });
    ads.Raise(AdFormat::Banner, AdEventType::FailedToLoad, "no fill");
    ads.Raise(AdFormat::Interstitial, AdEventType::Loaded);
    // No handler is attached to this format, so the event goes nowhere and adds nothing to the
    // heard list.
    ads.Raise(AdFormat::RewardedVideo, AdEventType::Rewarded);
    ads.RemoveEventHandler(banner);
    ads.Raise(AdFormat::Banner, AdEventType::Loaded);
    EXPECT_EQ(heard, (std::vector<std::string>{"banner FailedToLoad no fill", "interstitial Loaded"}));

    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.interstitialReady = true;
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowBannerRelative(AdBannerSize::SmartBanner, AdPosition::BottomCenter, 0, "defaultBanner");
    ads.LoadRewardedVideo("unit");
    // Only calls to the service are recorded, in order and with arguments as text: enums by name
    // and the offset as "0". Attaching handlers and raising events leave no entry.
    EXPECT_EQ(ads.record.calls(),
              (std::vector<ServiceCall>{
                  {"IsInterstitialReady", {}},
                  {"IsInterstitialReady", {}},
                  {"ShowBannerRelative", {"SmartBanner", "BottomCenter", "0", "defaultBanner"}},
                  {"LoadRewardedVideo", {"unit"}},
              }));
    EXPECT_EQ(ads.record.Count("IsInterstitialReady"), 2);
}

TEST_F(ServicesTest, TheVideoFakeRecordsPlaysAndReportsFinishes) {
    FakeVideoAdService video;
    std::vector<std::string> heard;
    // Builds a text from the two flags: false and true give "B completed", with no " clicked".
    SubscriptionId finished = video.adFinished.Add([&](const std::string& id, const VideoAdFinish& f) {
        heard.push_back(id + (f.callToActionClicked ? " clicked" : "") +
                        (f.isCompletedView ? " completed" : ""));
    });
    video.initialized.Add([&] { heard.push_back("initialised"); });
    video.Initialize("app", {"A", "B"});
    // The record keeps only the zone "B", and the options are read from lastPlayOptions. The
    // std::string is spelled out so that the variant holds text, whichever way a bare literal
    // would convert.
    video.PlayAd({{"closeText", std::string("Close")}, {"orientation", true}}, "B");
    // Initialize only records the call. The event comes from this line, so "initialised" is heard
    // once.
    video.ReportInitialized();
    video.ReportFinished("B", false, true);
    video.Unsubscribe(finished);
    // Raised after the handler was taken off, so "B clicked completed" must not appear.
    video.ReportFinished("B", true, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "B completed"}));
    EXPECT_EQ(video.record.calls(),
              (std::vector<ServiceCall>{{"Initialize", {"app", "A", "B"}}, {"PlayAd", {"B"}}}));
    EXPECT_EQ(std::get<bool>(video.lastPlayOptions.at("orientation")), true);
}

TEST_F(ServicesTest, TheLeaderboardFakeAnswersAsNobodyLoggedInUntilTold) {
    FakeLeaderboardService board;
    EXPECT_TRUE(board.IsSupported());
    EXPECT_FALSE(board.IsLogin());
    EXPECT_FALSE(board.Login());
    EXPECT_EQ(board.LoginStatus(), 0);
    EXPECT_EQ(board.GetAccount(), "");
    EXPECT_EQ(board.GetName(), "");
    EXPECT_FALSE(board.SubmitScore("l1", 3));
    EXPECT_EQ(board.SubmitScoreStatus("l1", 3), 0);
    EXPECT_FALSE(board.SubmitAchievement("a1", 100));
    EXPECT_EQ(board.SubmitAchievementStatus("a1", 100), 0);
    EXPECT_FALSE(board.OpenLeaderboard());
    EXPECT_FALSE(board.OpenLeaderboard("l1"));
    EXPECT_FALSE(board.OpenAchievement());
    // Each of the 13 questions above is recorded, even those answered with false. Counted from 0,
    // entry 8 is the first achievement call, with its 100 stored as text.
    EXPECT_EQ(board.record.calls().size(), 13u);
    EXPECT_EQ(board.record.calls()[8], (ServiceCall{"SubmitAchievement", {"a1", "100"}}));

    board.loggedIn = true;
    // Both flags are on before the submissions below are expected to succeed.
    board.acceptsReports = true;
    EXPECT_TRUE(board.IsLogin());
    EXPECT_TRUE(board.SubmitScore("l1", 3));
    EXPECT_TRUE(board.SubmitAchievement("a1", 100));
}

// A behaviour that takes its handler off when destroyed: the runtime's teardown must still have the
// service then.
class Listener : public Behaviour {
public:
    using Behaviour::Behaviour;
    void Awake() override {
        // Keeps the id, as OnDestroy needs it to take the handler off.
        id = object().runtime().videoAds().log.Add([](const std::string&) {});
    }
    void OnDestroy() override {
        // Reads the flag before touching the service, because a call on a destroyed service would
        // be undefined. With no flag set, the service counts as present.
        serviceGoneAtOnDestroy = serviceGone && *serviceGone;
        if (!serviceGoneAtOnDestroy) object().runtime().videoAds().Unsubscribe(id);
        unsubscribed = true;
    }
    SubscriptionId id = 0;
    const bool* serviceGone = nullptr;
    // Static, because the test reads the results after the behaviour has been destroyed.
    static inline bool serviceGoneAtOnDestroy = false;
    static inline bool unsubscribed = false;
};

// A service that says when it goes.
class WatchedVideoAds : public FakeVideoAdService {
public:
    explicit WatchedVideoAds(bool& gone) : gone_(gone) {}
    // Writes through the reference, so the caller's bool must outlive the service.
    ~WatchedVideoAds() override { gone_ = true; }

private:
    bool& gone_;
};

TEST_F(ServicesTest, ServicesOutliveTheObjectsAtTeardown) {
    bool serviceGone = false;
    // Installed before the listener exists, so that its Awake subscribes to this service and not
    // to the one being replaced.
    runtime->SetVideoAdService(std::make_unique<WatchedVideoAds>(serviceGone));
    Listener* listener = Object::Create("Listener")->AddComponent<Listener>();
    listener->serviceGone = &serviceGone;
    // One handler already: Awake ran inside AddComponent.
    EXPECT_EQ(runtime->videoAds().log.size(), 1u);
    // Cleared so that true afterwards proves OnDestroy ran in this test. Without that proof the
    // next check could pass on its initial false.
    Listener::unsubscribed = false;
    runtime.reset();
    EXPECT_TRUE(Listener::unsubscribed);
    EXPECT_FALSE(Listener::serviceGoneAtOnDestroy) << "the service was gone before the behaviour's OnDestroy";
    EXPECT_TRUE(serviceGone);
}

TEST_F(ServicesTest, TodayIsTheRuntimesFixedDateOrTheSystemsDate) {
    // The system's date changes from day to day, so only its shape is checked, four digits, two
    // and two.
    EXPECT_TRUE(std::regex_match(Application::Today(), std::regex(R"(\d{4}-\d{2}-\d{2})")))
        << Application::Today();
    RuntimeOptions options = Options();
    options.today = "2030-12-31";
    // This runtime is made while the fixture's is still alive, and the newer one answers for
    // Application.
    Runtime fixed(options);
    EXPECT_EQ(Application::Today(), "2030-12-31");
}

}  // namespace
