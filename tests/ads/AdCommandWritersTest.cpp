/*
 * Checks the scripts that ask for advertisements by writing a number to the "guanggao" setting.
 * The tests put a script on an object, fire its trigger (an enable, a click, a touch or a run of
 * frames) and read the key back. The key is set to a known value beforehand, because a number left
 * from an earlier step would look like a fresh write. Two openers count frames in class-wide
 * counters, which the fixture zeroes before each test. One test adds the controller that polls the
 * key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdsFixture.hpp"
#include "ads/AdCommandWriters.hpp"
#include "ads/SceneObjectScripts.hpp"
#include "ads/guanggaokongzhi.hpp"
#include "engine/Scenes.hpp"

namespace ads_test {
namespace {

using AdCommandWritersTest = AdsFixture;

TEST_F(AdCommandWritersTest, EnablingAnObjectWritesItsCommand) {
    struct Case {
        const char* kind;
        std::function<void(engine::Object&)> add;
        int command;
    };
    const Case cases[] = {
        {"guanggaochapingkai", [this](engine::Object& o) { Add<guanggaochapingkai>(o); }, 1},
        {"guanggaokai", [this](engine::Object& o) { Add<guanggaokai>(o); }, 1},
        {"guanggaotiaokai", [this](engine::Object& o) { Add<guanggaotiaokai>(o); }, 2},
        {"guanggaoguan", [this](engine::Object& o) { Add<guanggaoguan>(o); }, 3},
        {"guanggaovunduqu", [this](engine::Object& o) { Add<guanggaovunduqu>(o); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetKey("guanggao", 0);
        // The object is created inactive so that adding the script does not enable it, which makes
        // the SetActive(true) below the first write.
        engine::Object& o = Create(c.kind, false);
        c.add(o);
        EXPECT_EQ(Key("guanggao"), 0) << "an inactive object writes nothing";
        o.SetActive(true);
        EXPECT_EQ(Key("guanggao"), c.command);
        SetKey("guanggao", 0);
        o.SetActive(false);
        o.SetActive(true);
        EXPECT_EQ(Key("guanggao"), c.command) << "again on every enable";
        // The frame after Destroy separates this case's object from the next one; whatever a
        // script writes in that frame is wiped by the reset at the top of the loop.
        engine::Object::Destroy(&o);
        runtime->Step(1.0f / 60.0f);
    }
}

TEST_F(AdCommandWritersTest, ARewardedVideoIsAskedForWhenCreatedAndAgainWhenTheSceneStarts) {
    Make<vunduqu4>("Loader");
    EXPECT_EQ(Key("guanggao"), 4);
    // The 4 from creation is wiped, so the 4 after the first frame can only come from a second
    // write.
    SetKey("guanggao", 0);
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Key("guanggao"), 4);
    EXPECT_EQ(vunduqu4::guanggao, 4);
}

// Button scripts react to their UI button's click only while enabled and set to OnClick.
TEST_F(AdCommandWritersTest, ButtonsWriteOnClickOnly) {
    RegisterEmptyScene("1");
    struct Case {
        Trigger trigger;
        bool enabled;
        bool acts;
    };
    const Case cases[] = {
        {Trigger::OnClick, true, true},      {Trigger::OnClick, false, false},
        {Trigger::OnMouseOver, true, false}, {Trigger::OnMouseOut, true, false},
        {Trigger::OnPress, true, false},     {Trigger::OnRelease, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "trigger " << static_cast<int>(c.trigger) << (c.enabled ? "" : ", disabled"));
        auto setup = [&](AdButtonScript& b) {
            b.trigger = c.trigger;
            b.SetEnabled(c.enabled);
        };
        engine::Object& interstitial = Create("Interstitial");
        Add<chapingguanggao>(interstitial, setup);
        engine::Object& banner = Create("Banner");
        Add<guanggaotiao>(banner, setup);
        engine::Object& back = Create("Back");
        Add<huanguan>(back, setup);

        SetKey("guanggao", 0);
        interstitial.SendMessage("OnClick");
        EXPECT_EQ(Key("guanggao"), c.acts ? 1 : 0);
        SetKey("guanggao", 0);
        banner.SendMessage("OnClick");
        EXPECT_EQ(Key("guanggao"), c.acts ? 2 : 0);
        back.SendMessage("OnClick");
        EXPECT_EQ(runtime->scenes().loadPending(), c.acts) << "huanguan loads the scene \"1\"";
        for (engine::Object* o : {&interstitial, &banner, &back})
            engine::Object::Destroy(o);
        // This frame also carries out the load that the first case asked for. Without it
        // loadPending() would still be true in the second case, which expects false.
        runtime->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(engine::Scenes::ActiveName(), "1");
}

TEST_F(AdCommandWritersTest, TouchedScriptsWriteTheCommandTheButtonNameSpells) {
    struct Case {
        const char* name;
        int vunkongzhiWrites;
        int yuyankongzhi2Writes;
    };
    // vunkongzhi takes the names "1" to "5", yuyankongzhi2 only "1" to "3". The -1 in the table is
    // the value put in the key beforehand, so it means that nothing was written; the name "0"
    // therefore does not write a command 0.
    const Case cases[] = {
        {"1", 1, 1},   {"2", 2, 2},   {"3", 3, 3},    {"4", 4, -1}, {"5", 5, -1},
        {"6", -1, -1}, {"0", -1, -1}, {"12", -1, -1}, {"", -1, -1}, {"Button1", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.name << "\"");
        engine::Object& button = Create(c.name);
        auto& video = Make<vunkongzhi>("Video", [&](vunkongzhi& v) { v.anniu = &button; });
        auto& language = Make<yuyankongzhi2>("Language", [&](yuyankongzhi2& y) { y.anniu = &button; });
        SetKey("guanggao", -1);
        video.OnMouseDown();
        EXPECT_EQ(Key("guanggao"), c.vunkongzhiWrites);
        SetKey("guanggao", -1);
        language.OnMouseDown();
        EXPECT_EQ(Key("guanggao"), c.yuyankongzhi2Writes);
    }
    SetKey("guanggao", -1);
    Make<vunkongzhi>("Unset").OnMouseDown();
    EXPECT_EQ(Key("guanggao"), -1) << "no button object, no command";
}

TEST_F(AdCommandWritersTest, TheBannerOpenerCountsFramesForItsWholeClass) {
    engine::Object& opener = Create("Opener");
    // ziji is the opener's own object, which it switches off when the count reaches 100; from then
    // on it gets no more updates.
    Add<guanggaokai>(opener, [&](guanggaokai& k) { k.ziji = &opener; });
    std::vector<int> bannerFrames;
    for (int frame = 1; frame <= 101; ++frame) {
        // Clearing the key before each frame makes a 2 count only for the frame that wrote it, and
        // drops the 1 written on enable.
        SetKey("guanggao", 0);
        runtime->Step(1.0f / 60.0f);
        if (Key("guanggao") == 2) bannerFrames.push_back(frame);
        EXPECT_EQ(opener.activeSelf(), frame < 100) << "frame " << frame;
    }
    ASSERT_EQ(bannerFrames.size(), 29u) << "frames 70 to 98";
    EXPECT_EQ(bannerFrames.front(), 70);
    EXPECT_EQ(bannerFrames.back(), 98);
    EXPECT_EQ(guanggaokai::jishi2, 100) << "a deactivated opener counts no more";
}

TEST_F(AdCommandWritersTest, TwoOpenersAdvanceTheSharedCounterByTwo) {
    engine::Object& first = Create("First");
    Add<guanggaokai>(first, [&](guanggaokai& k) { k.ziji = &first; });
    engine::Object& second = Create("Second");
    Add<guanggaokai>(second, [&](guanggaokai& k) { k.ziji = &second; });
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(guanggaokai::jishi2, 2);
    // Each frame adds one per opener: 2 after the first frame, then 48 x 2 more make 98. In the
    // next frame the first opener sees 99 and the second 100, so only the second switches itself
    // off.
    StepFrames(48);
    EXPECT_EQ(guanggaokai::jishi2, 98);
    EXPECT_TRUE(first.activeSelf());
    runtime->Step(1.0f / 60.0f);
    EXPECT_TRUE(first.activeSelf()) << "99: the first object of the class is not yet at 100";
    EXPECT_FALSE(second.activeSelf()) << "100: the second one is";
}

TEST_F(AdCommandWritersTest, TheBannerSceneAsksForRewardedVideosFromFrame100To109) {
    Make<guanggaotiaokai>("BannerOpener");
    EXPECT_EQ(Key("guanggao"), 2);
    std::vector<int> loadFrames;
    for (int frame = 1; frame <= 120; ++frame) {
        SetKey("guanggao", 0);
        runtime->Step(1.0f / 60.0f);
        if (Key("guanggao") == 4) loadFrames.push_back(frame);
    }
    ASSERT_EQ(loadFrames.size(), 10u);
    EXPECT_EQ(loadFrames.front(), 100);
    EXPECT_EQ(loadFrames.back(), 109);
}

// Writers and the controller meet only through the key, in the frame order.
TEST_F(AdCommandWritersTest, AWriterAndTheControllerInOneScene) {
    // The controller comes first because its creation sets the key to 0, which would wipe the 2
    // that the banner opener writes on enable.
    Make<guanggaokongzhi>("AdController");
    Make<guanggaotiaokai>("BannerOpener");
    ads->record.Clear();
    StepFrames(99);
    EXPECT_EQ(ads->record.Names(), (std::vector<std::string>{"ShowBannerRelative"}));
    // Frames 100 to 114. The controller leaves a 4 in the key, so it loads at each poll from frame
    // 101 to 114, although the opener stops writing after frame 109.
    StepFrames(15);
    // The opener writes its first 4 after the controller has polled frame 100.
    EXPECT_EQ(ads->record.Count("LoadRewardedVideo"), 14) << "a 4 stays until someone writes another value";
}

TEST_F(AdCommandWritersTest, TheMusicButtonOfTheAdLayerSwitchesNothing) {
    engine::Object& named = Create("guanyinyue");
    engine::Object& button = Create("MusicButton");
    Add<guanggaoguanyinyue>(button, [&](guanggaoguanyinyue& g) { g.anniu = &named; });
    // 7 is none of the commands these tests expect from a writer, so such a write would show. The
    // click goes to the button, while the name being changed belongs to the other object.
    SetKey("guanggao", 7);
    button.SendMessage("OnClick");
    named.SetName("kaiyinyue");
    button.SendMessage("OnClick");
    EXPECT_EQ(Key("guanggao"), 7);
    EXPECT_FALSE(runtime->scenes().loadPending());
}

}  // namespace
}  // namespace ads_test
