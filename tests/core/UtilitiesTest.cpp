/*
 * Checks the small shared helpers of the core against the fixture's runtime: timers, sound
 * playback, screen scaling, number trimming, random helpers and avatar creation. Time moves only
 * when a test steps the runtime, so an interval can be hit exactly or just passed. What a helper
 * did is read from its result or from what the runtime recorded, such as the plays started on the
 * audio device or the log. Some state outlives a single call, namely the timer slots and the
 * global screen scale, so the tests restart the runtime or set the scale where that matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/Algorithem.hpp"
#include "core/AudioPlayer.hpp"
#include "core/AutoRect.hpp"
#include "core/AvatarFactory.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Timer.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace Dreadkin;

// At takes absolute times, not durations. A time earlier than the clock would give a negative
// step, so a test that goes back to small times must call Restart first.
class UtilitiesTest : public test_support::GameFixture {
protected:
    // Advances the game clock to `t` seconds (from wherever it is) in one frame.
    void At(float t) { runtime->Step(t - runtime->clock().time()); }
};

TEST_F(UtilitiesTest, TimerGating) {
    struct Case {
        bool doAtStart;
        float setAt, doAt;  // doAt < 0: never Do
        float askAt;
        bool ready;
    };
    // The times are multiples of a quarter second, which a float holds exactly, so the limit
    // itself can be tested. Set at 1 with an interval of 5, the timer is not ready at 6 but is at
    // 6.25; a Do at 2 moves that limit to 7.
    const Case cases[] = {
        {true, 1.0f, -1.0f, 1.0f, true},    // ready at once
        {false, 1.0f, -1.0f, 6.0f, false},  // exactly the interval is not enough
        {false, 1.0f, -1.0f, 6.25f, true}, {true, 1.0f, 2.0f, 7.0f, false}, {true, 1.0f, 2.0f, 7.25f, true},
    };
    for (const Case& c : cases) {
        // The previous case left the clock at its askAt, up to 7.25, while the next one begins at
        // 1.
        Restart();
        Timer timer;
        EXPECT_FALSE(timer.Ready()) << "not started";
        At(c.setAt);
        timer.SetTimer(5.0f, c.doAtStart);
        if (c.doAt >= 0) {
            At(c.doAt);
            timer.Do();
        }
        At(c.askAt);
        EXPECT_EQ(timer.Ready(), c.ready) << c.doAtStart << " " << c.setAt << " " << c.doAt << " " << c.askAt;
    }
}

TEST_F(UtilitiesTest, TimerManagerSlots) {
    TimerManager& timers = TimerManager::GetInstance();
    At(1.0f);
    // Counting from 1.0, the slot becomes ready after 1.5, hence the look at 1.75. The Do there
    // starts the wait again, so it is unready at the same instant.
    timers.SetTimer(42, 0.5f, false);
    EXPECT_FALSE(timers.Ready(42));
    At(1.75f);
    EXPECT_TRUE(timers.Ready(42));
    timers.Do(42);
    EXPECT_FALSE(timers.Ready(42));
    timers.SetTimer(43, 100.0f, true);
    EXPECT_TRUE(timers.Ready(43));

    // Indices outside the slots must be ignored without harm. The third argument, true, makes a
    // real slot ready at once, as slot 43 showed, so a false answer means nothing was stored.
    for (int index : {-1, 100, 1000}) {
        timers.SetTimer(index, 0.0f, true);
        EXPECT_FALSE(timers.Ready(index)) << index;
        timers.Do(index);
    }
    EXPECT_FALSE(timers.Ready(99)) << "a slot never set";

    Restart();
    // Slot 43 was ready before the restart, so false here means its state was dropped. The manager
    // is fetched again because the earlier reference dates from before the restart.
    EXPECT_FALSE(TimerManager::GetInstance().Ready(43)) << "a new runtime starts with every slot unset";
}

// A folder of sound sources as the player and the enemies carry them.
class AudioPlayerTest : public UtilitiesTest {
protected:
    // Builds one child for each way a sound can be incomplete: Walk has a source and a clip,
    // Silent a source without a clip, NoSource no source at all. The base SetUp comes first
    // because the clip and the objects are made in its runtime.
    void SetUp() override {
        UtilitiesTest::SetUp();
        StartGame();
        clip = runtime->resources().AddClip("walk-2s", std::make_unique<engine::AudioClip>("walk-2s", 2.0f));
        folder = engine::Object::Create("Audio");
        for (const char* name : {"Walk", "Silent", "NoSource"}) {
            engine::Object* child = engine::Object::Create(name);
            child->transform().SetParent(&folder->transform());
            if (std::string(name) == "NoSource") continue;
            auto* source = child->AddComponent<engine::AudioSource>();
            if (std::string(name) == "Walk") source->clip = clip;
        }
        // Missing has no child in the folder, so AddAudio must also cope with a name it cannot
        // find.
        for (const char* name : {"Walk", "Silent", "NoSource", "Missing"})
            player.AddAudio(&folder->transform(), name);
    }
    std::size_t Plays() const { return runtime->audio().started().size(); }
    engine::AudioClip* clip = nullptr;
    engine::Object* folder = nullptr;
    AudioPlayer player;
};

// PlayAudio is called in each frame, and the player itself holds the sound back until more than
// the clip's 2 s have passed. Starts fall just after 2 s and 4 s; a third would need more than 6
// s, beyond the 5 s run. The 2.05 bound allows about three frames of delay.
TEST_F(AudioPlayerTest, ASoundPlaysOnceEveryClipLength) {
    std::vector<float> starts;
    for (int frame = 0; frame < 300; ++frame) {  // 5 s at 60 frames a second
        runtime->Step(1.0f / 60.0f);
        const std::size_t before = Plays();
        player.PlayAudio("Walk");
        if (Plays() > before) starts.push_back(runtime->clock().time());
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GT(starts[0], 2.0f) << "the first play waits for the clip length after time 0";
    EXPECT_GT(starts[1] - starts[0], 2.0f);
    EXPECT_LT(starts[1] - starts[0], 2.05f);
}

TEST_F(AudioPlayerTest, NothingPlaysWhileSoundIsOffOrWithoutASourceOrClip) {
    // Ten seconds is well past the 2 s clip length, so the silence below cannot come from the wait
    // between plays.
    At(10.0f);
    GameApp::GetInstance().GetGameState().SetMusicOn(false);
    player.PlayAudio("Walk");
    AudioPlayer::PlayAudio(folder->transform().Find("Walk")->object().GetComponent<engine::AudioSource>());
    EXPECT_EQ(Plays(), 0u);
    GameApp::GetInstance().GetGameState().SetMusicOn(true);
    for (const char* name : {"Silent", "NoSource", "Missing"})
        player.PlayAudio(name);
    AudioPlayer::PlayAudio(nullptr);
    EXPECT_EQ(Plays(), 0u);
    // The clock has not moved since the muted attempt, so this play also shows that a call made
    // with sound off does not use up the interval.
    player.PlayAudio("Walk");
    EXPECT_EQ(Plays(), 1u);
}

TEST_F(UtilitiesTest, AutoRectOnEachScreenWidth) {
    struct Case {
        int width;
        float r;             // the scale after any call
        engine::Rect pos;    // AutoPos of (100, 60, 200, 80)
        engine::Vec2 point;  // AutoPos of (100, 60)
        engine::Rect value;  // AutoValuePos and AutoTex of the same rectangle
        float x, y;          // AutoX (100), AutoY (60)
        Platform platform;
    };
    // Widths 320 and 480 halve the coordinates and the wider ones keep them. From 1024 on,
    // positions also shift by 32 and 64, so (100, 60) becomes (132, 124), while AutoValuePos and
    // AutoTex are scaled without the shift.
    const Case cases[] = {
        {320, 0.5f, {50, 30, 100, 40}, {50, 30}, {50, 30, 100, 40}, 50, 30, Platform::iPhone3GS},
        {480, 0.5f, {50, 30, 100, 40}, {50, 30}, {50, 30, 100, 40}, 50, 30, Platform::iPhone3GS},
        {640, 1.0f, {100, 60, 200, 80}, {100, 60}, {100, 60, 200, 80}, 100, 60, Platform::iPhone4},
        {960, 1.0f, {100, 60, 200, 80}, {100, 60}, {100, 60, 200, 80}, 100, 60, Platform::iPhone4},
        {1024, 1.0f, {132, 124, 200, 80}, {132, 124}, {100, 60, 200, 80}, 132, 124, Platform::IPad},
        {1280, 1.0f, {132, 124, 200, 80}, {132, 124}, {100, 60, 200, 80}, 132, 124, Platform::IPad},
    };
    const engine::Rect rect(100, 60, 200, 80);
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.width * 2 / 3);
        // No case expects 7, so finding the right scale after the next call proves that the call
        // rewrote it.
        ResolutionConstant::R = 7.0f;
        EXPECT_EQ(AutoRect::AutoPos(rect), c.pos) << c.width;
        EXPECT_FLOAT_EQ(ResolutionConstant::R, c.r) << c.width << ": every call rewrites the scale";
        EXPECT_EQ(AutoRect::AutoPos(engine::Vec2(100, 60)), c.point) << c.width;
        EXPECT_EQ(AutoRect::AutoValuePos(rect), c.value) << c.width;
        EXPECT_EQ(AutoRect::AutoValuePos(engine::Vec2(100, 60)), engine::Vec2(c.value.x, c.value.y))
            << c.width;
        EXPECT_EQ(AutoRect::AutoTex(rect), c.value) << c.width;
        EXPECT_EQ(AutoRect::AutoTex(engine::Vec2(200, 80)), engine::Vec2(c.value.width, c.value.height))
            << c.width;
        // AutoSize is expected to return the size unscaled, even at the widths where the scale is
        // 0.5.
        EXPECT_EQ(AutoRect::AutoSize(rect), engine::Vec2(200, 80)) << c.width;
        EXPECT_EQ(AutoRect::AutoSize(engine::Vec2(100, 50)), engine::Vec2(100, 50)) << c.width;
        EXPECT_FLOAT_EQ(AutoRect::AutoX(100), c.x) << c.width;
        EXPECT_FLOAT_EQ(AutoRect::AutoY(60), c.y) << c.width;
        EXPECT_FLOAT_EQ(AutoRect::AutoValue(10), 10 * c.r) << c.width;
        EXPECT_EQ(AutoRect::GetPlatform(), c.platform) << c.width;
    }
    // The shift stays 32 and 64 on this screen too. Centring 960 by 640 in 1280 by 800 would give
    // 160 and 80, so the margin is fixed, not computed from the screen.
    engine::Screen::SetResolution(1280, 800);
    EXPECT_EQ(AutoRect::AutoPos(engine::Rect(0, 0, 960, 640)), engine::Rect(32, 64, 960, 640));
    ResolutionConstant::R = 0.5f;
    EXPECT_FLOAT_EQ(AutoRect::AutoValue(10), 5.0f) << "AutoValue takes the scale as it stands";
    // The scale is global and would otherwise stay at 0.5 for whatever runs next.
    ResolutionConstant::R = 1.0f;
}

TEST_F(UtilitiesTest, SignificantFiguresCutsWithoutRounding) {
    struct Case {
        float f;
        int n;
        float expected;
    };
    // The expected values fit a count of characters, not of digits: the point, a minus sign and a
    // leading zero all use up places. With 4, 12.999 keeps "12.9" and -3.14159 keeps "-3.1". A
    // count beyond the text keeps the whole number, and a negative one still leaves the first
    // digit.
    const Case cases[] = {
        {3.14159f, 4, 3.14f},  {3.14159f, 1, 3.0f}, {11.5f, 4, 11.5f},      {13.2f, 4, 13.2f},
        {0.27f, 4, 0.27f},     {0.114f, 4, 0.11f},  {1234.56f, 4, 1234.0f}, {12.999f, 4, 12.9f},
        {-3.14159f, 4, -3.1f}, {5.0f, 40, 5.0f},    {2.5f, -3, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Math::SignificantFigures(c.f, c.n), c.expected) << c.f << " " << c.n;
}

TEST_F(UtilitiesTest, RandomRateAndRandomSort) {
    // One call could pass by luck. If a rate of 0 still succeeded one time in a hundred, 200 tries
    // would catch it in about 87% of runs.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(Math::RandomRate(0));
        EXPECT_TRUE(Math::RandomRate(100));
    }
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    Algorithem::RandomSort(values);
    // The shuffled order is random and cannot be compared, so a sorted copy checks that no element
    // was lost or doubled.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Math::AddRect({1, 2, 3, 4}, {10, 20, 30, 40}), engine::Rect(11, 22, 33, 44));
}

TEST_F(UtilitiesTest, AvatarFactoryByCharacter) {
    runtime->resources().AddTemplate("marine-model",
                                     [](engine::Runtime& rt) { return rt.CreateObject("marine"); });
    ResourceConfigScript& rc = StartGame();
    // The configuration points at the template, so the template has to be registered before this
    // lookup.
    rc.marine = runtime->resources().GetTemplate("marine-model");
    engine::Object* marine = AvatarFactory::GetInstance().CreateAvatar(AvatarType::Marine);
    ASSERT_NE(marine, nullptr);
    EXPECT_EQ(marine->name(), "marine");
    EXPECT_EQ(marine->transform().position(), engine::Vec3(0, 0, 0));
    // A number cast to the enum and a character without a model both give null instead of an
    // object, so callers must check the result.
    EXPECT_EQ(AvatarFactory::GetInstance().CreateAvatar(static_cast<AvatarType>(8)), nullptr);
    EXPECT_EQ(AvatarFactory::GetInstance().CreateAvatar(AvatarType::Nerd), nullptr);
    EXPECT_TRUE(LogContains("CreateAvatar: no model for character 2"));
}

}  // namespace
