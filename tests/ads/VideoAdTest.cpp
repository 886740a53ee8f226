/*
 * Follows a rewarded video from the button through the settings keys to the ad service and back to
 * the reward. The button writes a command and a reward kind into the settings; the controller
 * reads the command in its next frame and calls the service. When the service reports the end of a
 * video, the controller's handlers read the reward kind, pay the bonus and release the music.
 * These keys are the only link between button and controller here, so the tests set and read them
 * directly. A fake service records calls and lets a test raise its events by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.hpp"
#include "ads/AdSettings.hpp"
#include "ads/TitleGUIzhengli.hpp"
#include "ads/vunanniu.hpp"

namespace ads_test {
namespace {

using engine::ServiceCall;
using Calls = std::vector<ServiceCall>;

// Supplies a controller that is past its start-up, so that a test sees only the calls and log
// lines it causes itself.
class VideoAdTest : public AdsFixture {
protected:
    // A started controller; the service's record and the log start empty after it.
    TitleGUIzhengli& Controller() {
        // The service is initialised in the first frame, not on creation. The record and the log
        // are therefore cleared after the step; clearing them earlier would leave the Initialize
        // call in later comparisons.
        TitleGUIzhengli& controller = Make<TitleGUIzhengli>("VideoController");
        runtime->Step(1.0f / 60.0f);
        videoAds->record.Clear();
        runtime->log().ClearCaptured();
        return controller;
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    // The log lines carry the day, so whole-line comparisons hold only while the runtime's date is
    // this fixed one.
    static std::string Dated(const std::string& message) {
        return std::string("VideoAdsSample 2031-04-09: ") + message;
    }
    const std::string rewarded = AdSettings::VideoRewardedPlacement();
};

TEST_F(VideoAdTest, StartingInitialisesTheServiceWithTheAndroidIdAndBothPlacements) {
    TitleGUIzhengli& controller = Make<TitleGUIzhengli>("VideoController");
    EXPECT_TRUE(videoAds->record.Names().empty()) << "nothing before the scene starts";
    runtime->log().ClearCaptured();
    Frame();
    const std::string fallback = AdSettings::VideoDefaultPlacement();
    // The order matters: the default placement comes first and the rewarded one second, which is
    // why other checks find the rewarded one at index 1.
    EXPECT_EQ(controller.placementIdList, (std::vector<std::string>{fallback, rewarded}));
    EXPECT_EQ(videoAds->record.calls(),
              (Calls{{"Initialize", {AdSettings::VideoAndroidAppId(), fallback, rewarded}}}));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{Dated("Initializing video ads")}));
    EXPECT_EQ(controller.iOSAppID.size(), 24u);
    EXPECT_EQ(fallback.substr(0, 7), "DEFAULT");
    EXPECT_EQ(rewarded.size(), 12u);
    EXPECT_EQ(videoAds->adFinished.size(), 2u) << "one handler logs, the other also pays";
}

TEST_F(VideoAdTest, TheServiceEventsAreLoggedAndRecorded) {
    TitleGUIzhengli& controller = Controller();
    videoAds->ReportInitialized();
    EXPECT_TRUE(controller.adInited);
    // Only the reported placement may change, so the default one at index 0 must still be
    // unplayable.
    videoAds->ReportPlayable(rewarded, true);
    EXPECT_TRUE(controller.placements[1].second);
    EXPECT_FALSE(controller.placements[0].second);
    videoAds->ReportPlayable("EXTRA", true);
    ASSERT_EQ(controller.placements.size(), 3u) << "a placement the service names is added to the table";
    EXPECT_EQ(controller.placements[2].first, "EXTRA");
    videoAds->ReportStarted(rewarded);
    videoAds->ReportLog("caching");
    // The comparison covers the whole log in order, so an extra or repeated line fails it as well
    // as a missing one.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  Dated("SDK initialized"),
                  Dated("Ad's playable state has been changed! placementID " + rewarded + ". Now: true"),
                  Dated("Ad's playable state has been changed! placementID EXTRA. Now: true"),
                  Dated("Ad " + rewarded + " is starting!  Pause your game  animation or sound here."),
                  Dated("Log: caching"),
              }));
}

TEST_F(VideoAdTest, CommandsLoadAndPlayTheRewardedPlacement) {
    Controller();
    // Command 4 loads a video. The key falls back to 0 in the same frame, so the load is not
    // repeated in the next one.
    SetKey("guanggao", 4);
    Frame();
    EXPECT_EQ(videoAds->record.calls(), (Calls{{"LoadAd", {rewarded}}}));
    EXPECT_EQ(Key("guanggao"), 0);

    videoAds->record.Clear();
    // Command 5 plays the video and leaves 4 in the key instead of 0. That chains the next load: 5
    // plays, 4 loads in the following frame, then 0 rests.
    SetKey("guanggao", 5);
    Frame();
    EXPECT_EQ(videoAds->record.calls(), (Calls{{"PlayAd", {rewarded}}}))
        << "played even though never playable";
    EXPECT_EQ(Key("guanggao"), 4);
    const engine::VideoAdOptions expected{
        {"userTag", std::string("test_user_id")},
        {"alertTitle", std::string("Careful!")},
        {"alertText", std::string("If the video isn't completed you won't get your reward! Are you sure you "
                                  "want to close early?")},
        {"closeText", std::string("Close")},
        {"continueText", std::string("Keep Watching")},
        {"orientation", true},
    };
    EXPECT_EQ(videoAds->lastPlayOptions, expected);

    // The first of these frames performs the load; the second shows that no further call follows.
    Frame();
    Frame();
    EXPECT_EQ(videoAds->record.Names(), (std::vector<std::string>{"PlayAd", "LoadAd"}))
        << "the next video is loaded in the following frame, then the controller idles";
    EXPECT_EQ(Key("guanggao"), 0);
}

// How a video ended, the reward kind, and what that does to the bonus counter and the music.
TEST_F(VideoAdTest, AFinishedVideoPaysByItsRewardKind) {
    struct Case {
        bool clicked, completed;
        int kind;  // -1: unset
        int bonusAfter;
        int musicKeyAfter;  // "vunyinyue"
    };
    // Kind 1 pays 360 if the video was clicked or completed, so 1000 becomes 1360, and both
    // together still pay once. Kind 2 pays nothing here but clears the music key. With kinds 3, 0
    // and unset, a clicked or completed video leaves the music key at 1, whereas a video that was
    // neither clears it, as the rows for kinds 1 and 3 show.
    const Case cases[] = {
        {false, true, 1, 1360, 0},  {true, false, 1, 1360, 0}, {true, true, 1, 1360, 0},
        {false, false, 1, 1000, 0}, {false, true, 2, 1000, 0}, {false, false, 3, 1000, 0},
        {false, true, 3, 1000, 1},  {true, false, 0, 1000, 1}, {false, true, -1, 1000, 1},
    };
    Controller();
    // One controller serves all the rows, so the counter, the music key and the reward kind are
    // put back before each finish.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "clicked " << c.clicked << ", completed " << c.completed << ", kind " << c.kind);
        SetKey("znzbaoshi", 1000);
        SetKey("vunyinyue", 1);
        if (c.kind >= 0)
            SetKey("vunguanggaoleixing", c.kind);
        else
            runtime->settings().DeleteKey("vunguanggaoleixing");
        runtime->log().ClearCaptured();
        videoAds->ReportFinished(rewarded, c.clicked, c.completed);
        EXPECT_EQ(Key("znzbaoshi"), c.bonusAfter) << "paid once for one finish";
        EXPECT_EQ(Key("vunyinyue"), c.musicKeyAfter);
        const std::string line = Dated(std::string("Ad finished - placementID ") + rewarded +
                                       ", was call to action clicked:" + (c.clicked ? "true" : "false") +
                                       ", is completed view:" + (c.completed ? "true" : "false"));
        // Two handlers listen for the finish and both log it, hence the same line twice, while the
        // counter rises only once.
        EXPECT_EQ(LogLines(), (std::vector<std::string>{line, line}));
    }
}

TEST_F(VideoAdTest, ADestroyedControllerLeavesNoHandlerBehind) {
    TitleGUIzhengli& controller = Controller();
    // The handlers are counted after a further frame. One left behind would be called by the
    // service with its controller gone.
    engine::Object::Destroy(&controller.object());
    Frame();
    EXPECT_EQ(videoAds->adFinished.size(), 0u);
    EXPECT_EQ(videoAds->adStarted.size(), 0u);
    EXPECT_EQ(videoAds->playableChanged.size(), 0u);
    EXPECT_EQ(videoAds->log.size(), 0u);
    EXPECT_EQ(videoAds->initialized.size(), 0u);
    // With a live controller, kind 1 and a completed view would pay 360, so a counter still at 0
    // shows that nobody handled the event.
    SetKey("vunguanggaoleixing", 1);
    videoAds->ReportFinished(rewarded, false, true);
    EXPECT_EQ(Key("znzbaoshi"), 0);
}

// Adds buttons to the video fixture; a controller exists only in the tests that ask for one.
class VideoButtonTest : public VideoAdTest {
protected:
    // The button's behaviour depends on the name of the object in anniu, so the role is given as
    // that object's name. Both pointers are filled in by the callback passed to Make.
    vunanniu& Button(const std::string& role, engine::Object& music) {
        engine::Object& name = Create(role);
        return Make<vunanniu>("VideoButton", [&](vunanniu& v) {
            v.anniu = &name;
            v.yinyue = &music;
        });
    }
};

TEST_F(VideoButtonTest, TouchingPicksTheRewardAndAsksForAVideo) {
    struct Case {
        const char* role;
        int kind, command, musicKey;
    };
    // The two numbered buttons that pay use kind 1 and hold the music; fuhuoguanggao asks for the
    // same command with kind 2 and leaves the music key at 0. Button3 matches no role, so its -1
    // values mean that the keys were not written.
    const Case cases[] = {
        {"Button1", 1, 5, 1},
        {"Button2", 1, 5, 1},
        {"fuhuoguanggao", 2, 5, 0},
        {"Button3", -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        engine::Object& music = Create("Music");
        SetKey("vunyinyue", 1);
        vunanniu& button = Button(c.role, music);
        EXPECT_EQ(Key("vunyinyue"), 0) << "cleared when the button is created";
        // Neither key is given -1 by a touch, so a -1 that survives proves the key was left alone.
        SetKey("vunguanggaoleixing", -1);
        SetKey("guanggao", -1);
        button.OnMouseDown();
        EXPECT_EQ(Key("vunguanggaoleixing"), c.kind);
        EXPECT_EQ(Key("guanggao"), c.command);
        EXPECT_EQ(Key("vunyinyue"), c.musicKey);
    }
}

TEST_F(VideoButtonTest, TheMusicIsHiddenWhileAVideoPlays) {
    struct Case {
        int musicSetting;  // "Music"; -1 unset
        int playing;       // "vunyinyue"
        bool startsActive;
        bool activeAfter;
    };
    // A key of 1 hides the music and 0 shows it, unless the Music setting is 2, which leaves it as
    // it was. Key values 2 and -1 change nothing either. Rows that expect a change start from the
    // opposite state, so doing nothing cannot pass them.
    const Case cases[] = {
        {-1, 1, true, false}, {-1, 0, false, true}, {1, 1, true, false}, {3, 0, false, true},
        {2, 1, true, true},   {2, 0, false, false}, {-1, 2, true, true}, {-1, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Music " << c.musicSetting << ", vunyinyue " << c.playing);
        engine::Object& music = Create("Music");
        music.SetActive(c.startsActive);
        // The button comes before the keys because its creation resets vunyinyue to 0 and would
        // wipe out the row's value.
        Button("Button1", music);
        if (c.musicSetting >= 0)
            SetKey("Music", c.musicSetting);
        else
            runtime->settings().DeleteKey("Music");
        SetKey("vunyinyue", c.playing);
        Frame();
        EXPECT_EQ(music.activeSelf(), c.activeAfter);
    }
}

// The whole path of a rewarded video: the button, the command, the service and the reward.
TEST_F(VideoButtonTest, ACompletedVideoPaysOnceAndBringsTheMusicBack) {
    Controller();
    engine::Object& music = Create("Music");
    vunanniu& button = Button("Button1", music);
    Frame();
    button.OnMouseDown();
    // This one frame both sends the play command and hides the music, since the touch has set both
    // keys.
    Frame();
    EXPECT_EQ(videoAds->record.Names(), (std::vector<std::string>{"PlayAd"}));
    EXPECT_FALSE(music.activeSelf());
    // The controller loads the next video in this frame; that must not bring the music back,
    // because only the finish clears its key.
    Frame();
    EXPECT_FALSE(music.activeSelf()) << "hidden while the video plays";

    videoAds->ReportFinished(rewarded, false, true);
    EXPECT_EQ(Key("znzbaoshi"), 360);
    Frame();
    EXPECT_TRUE(music.activeSelf());
    StepFrames(5);
    EXPECT_EQ(Key("znzbaoshi"), 360) << "nothing more without another finished video";

    // The reward kind is 1 again, so only the missing click and completion keep the counter at
    // 360.
    button.OnMouseDown();
    Frame();
    videoAds->ReportFinished(rewarded, false, false);
    EXPECT_EQ(Key("znzbaoshi"), 360) << "a video closed early pays nothing";
    Frame();
    EXPECT_TRUE(music.activeSelf()) << "but the music comes back";
}

}  // namespace
}  // namespace ads_test
