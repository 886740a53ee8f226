/*
 * Drives the in-battle HUD in a running arena scene and checks what a player would see:
 * rectangles, texture cells, texts, clock scale and active scene. Most tests enter the arena
 * through the fixture, change battle or player state or tap a control, step frames by hand, and
 * then read the HUD's own controls. Frames matter because the HUD is built on a frame after the
 * scene starts, and its bar, texts and knobs follow a timed refresh rather than the change itself.
 * Player, battle, progress and HUD are shared live objects, so the order of changes and frames is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "battle/InputController.hpp"
#include "battle/KillAllQuest.hpp"
#include "core/GameConfig.hpp"
#include "engine/Audio.hpp"
#include "hud/DayInfoPanel.hpp"
#include "hud/GameOverUI.hpp"
#include "hud/NewItemUI.hpp"
#include "hud/PauseMenuUI.hpp"
#include "uikit/UIManager.hpp"

namespace {

using namespace Dreadkin;
using engine::Rect;
using engine::Vec2;

class HudTest : public hud_test::HudFixture {
protected:
    // Battle time, which follows the time scale: it stands still while the game is paused, as the
    // pause test relies on.
    float Now() const { return runtime->clock().time(); }
    // Returns a reference to the live rectangle, so a test that compares before with after must
    // keep a copy.
    const Rect& Bar() { return Hud().hpImage.GetRect(); }
    // Earns `cash` in the arena and dies; the game-over buttons are shown. The cash held at death.
    int EarnAndLose(int cash) {
        EnterArenaWithHud();
        // The cash has to be added before the fatal hit, so that it belongs to the lost battle.
        State().AddCash(cash);
        auto& over = static_cast<GameOverUI&>(Panel(GAME_OVER));
        ThePlayer().OnHit(1000.0f);
        // The start time is set by the hit, so it can be read only after it. The buttons are
        // expected from 2.2 s on, the last moment in the title zoom test.
        AdvanceTo(over.startTime + 2.2f);
        StepFrames(1);
        EXPECT_TRUE(over.retryButton.GetVisible());
        return State().GetCash();
    }
    // The cash of the save file, read back over a changed progress.
    int SavedCash() {
        // Makes the progress in memory differ from the file. If loading left the progress alone,
        // the result would be 5 too high and the comparison would fail.
        State().AddCash(5);
        EXPECT_TRUE(Dreadkin::GameApp::GetInstance().Load());
        return State().GetCash();
    }
    // Knob centres are worked out from a corner and a size, so exact float equality would be too
    // strict.
    static void ExpectNear(Vec2 got, Vec2 expected) {
        EXPECT_NEAR(got.x, expected.x, 1e-3f);
        EXPECT_NEAR(got.y, expected.y, 1e-3f);
    }
};

TEST(HudFormat, HitPointBarWidthIsEvenAndSafe) {
    struct Case {
        float guiHp, maxHp;
        int width;
    };
    // The width is 288 times the share of hit points, cut to a whole number and raised to the next
    // even one. 99.99 of 100 gives 287.97, then 287, then 288. Infinite points over a finite
    // maximum are held at the full 288, while infinity over infinity is not a number and gives 0.
    const Case cases[] = {
        {100, 100, 288},    // full
        {0, 100, 0},        // empty
        {50.5f, 100, 146},  // 145.44 truncated to 145, odd, one more
        {50, 100, 144},
        {99.99f, 100, 288},
        {300, 600, 144},
        {40, 0, 0},  // no maximum: no bar rather than a division by zero
        // Hit points near the float's top: the product overflows a float, the bar stays whole.
        {1e37f, 1e37f, 288},
        {3e38f, 3e38f, 288},
        {5e37f, 1e38f, 144},
        {std::numeric_limits<float>::infinity(), 100, 288},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUIScript::HpBarWidth(c.guiHp, c.maxHp), c.width) << c.guiHp << " of " << c.maxHp;
}

TEST(HudFormat, CashHasThousandsSeparators) {
    struct Case {
        int value;
        const char* text;
    };
    // 999 and 1000 stand on both sides of the first separator. The negative value shows that the
    // sign does not count as a digit when the groups of three are formed.
    const Case cases[] = {{0, "0"},          {999, "999"},           {1000, "1,000"},
                          {20500, "20,500"}, {1234567, "1,234,567"}, {-4200, "-4,200"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameUIScript::FormatN0(c.value), c.text);
}

TEST_F(HudTest, TheHudIsBuiltOneFrameAfterTheBattleStarts) {
    // Only loads the scene, so the test can see the HUD before its first frame. Until that frame
    // the component exists but its panels are null.
    EnterArena();
    GameUIScript* hud = GameUIScript::GetGameUIScript();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->UiInited());
    EXPECT_EQ(hud->GetPanel(GAME_OVER), nullptr) << "not built yet";
    StepFrames(1);
    EXPECT_TRUE(hud->UiInited());
    for (int i : {PAUSE, GAME_OVER, NEW_ITEM}) {
        ASSERT_NE(hud->GetPanel(i), nullptr) << i;
        EXPECT_FALSE(hud->GetPanel(i)->GetVisible()) << i;
    }
    // An index outside the panel range, on either side, yields null instead of reading past the
    // panels.
    EXPECT_EQ(hud->GetPanel(-1), nullptr);
    EXPECT_EQ(hud->GetPanel(UI_COUNT), nullptr);
    EXPECT_EQ(hud->GetDialog(), nullptr) << "the dialog belongs to the tutorial";
    EXPECT_NE(dynamic_cast<PauseMenuUI*>(hud->GetPanel(PAUSE)), nullptr);
    EXPECT_NE(dynamic_cast<GameOverUI*>(hud->GetPanel(GAME_OVER)), nullptr);
    EXPECT_NE(dynamic_cast<NewItemUI*>(hud->GetPanel(NEW_ITEM)), nullptr);
    // The player found the HUD object when the battle began, so it did not log a missing one.
    EXPECT_FALSE(LogContains("Player: no \"SceneGUI\""));

    // Laid out on the design space, drawn on layer 8 by a camera of depth 1.
    EXPECT_EQ(hud->pauseButton.GetRect(), (Rect{408, 520, 160, 166}));
    EXPECT_EQ(hud->weaponLogo.GetRect(), (Rect{780, 552, 194, 112}));
    const InputController& input = *ThePlayer().InputController();
    // The stick's centre is given from the top and the rectangle from the bottom: x is 110 - 85 =
    // 25, and y is 640 - 530 - 85 = 25.
    EXPECT_EQ(hud->joystickImage.GetRect(), (Rect{25, 25, 169, 168}))
        << "centre (110, 530) less the radius 85";
    EXPECT_EQ(hud->shootjoystickImage.GetRect(), (Rect{767, 25, 169, 168}));
    EXPECT_FLOAT_EQ(input.ThumbRadius(), 85.0f);
    StepFrames(1);
    ASSERT_NE(hud->m_UIManager, nullptr);
    EXPECT_EQ(hud->m_UIManager->LAYER, 8);
    EXPECT_EQ(hud->m_UIManager->DEPTH, 1);
    EXPECT_FALSE(hud->m_UIManager->CLEAR);
    EXPECT_NE(hud->m_UIManager->GetUIMesh(), nullptr);
}

TEST_F(HudTest, OnAHalfSizeScreenTheHudTakesTheSmallAtlasAndHalvedRectangles) {
    // The screen size must be set before the arena is entered, because the HUD picks its atlases
    // and layout while it is being built.
    runtime->SetScreenSize(480, 320);
    // The factor of a full-size screen is still set: the HUD sets its own before it loads its atlases.
    ResolutionConstant::R = 1.0f;
    EnterArenaWithHud();
    GameUIScript& hud = Hud();
    ASSERT_NE(hud.FGetGameUIMaterial(), nullptr);
    EXPECT_EQ(hud.FGetGameUIMaterial()->name(), "GameUI_3gs");
    EXPECT_EQ(TextureRect(hud.pauseButton), (Rect{404, 132, 39, 25}));
    // Walks the whole material list, since a material loaded before the HUD set its factor would
    // lack the suffix.
    for (const MaterialInfo& info : UIResourceMgr::GetInstance().GetMaterialList()) {
        ASSERT_NE(info.material, nullptr) << info.name;
        EXPECT_EQ(info.material->name(), info.name + "_3gs");
    }
}

TEST_F(HudTest, TheTabletScreenClassTakesItsOwnRectangles) {
    runtime->SetScreenSize(1024, 768);
    EnterArenaWithHud();
    GameUIScript& hud = Hud();
    // Design rectangles are centred on the larger screen: 32 and 64 pixels in.
    EXPECT_EQ(hud.pauseButton.GetRect(), (Rect{-33, 594, 160, 166}));
    EXPECT_EQ(hud.weaponLogo.GetRect(), (Rect{844, 614, 194, 112}));
    EXPECT_EQ(hud.weaponInfoText.GetRect(), (Rect{950, 578, 100, 64}));
    EXPECT_EQ(hud.playerLogoImage.GetRect(), (Rect{-16, 694, 116, 81}));
    EXPECT_EQ(hud.dayclear.GetRect(), (Rect{32, 264, 960, 280})) << "no tablet value: the phone's, centred";
    // The right half of the real screen. Adding the centring margins here would shift the mask off
    // its half.
    EXPECT_EQ(hud.semiMask.GetRect(), (Rect{512, 0, 512, 768})) << "given in screen pixels";
    EXPECT_EQ(Size(hud.semiMask), (Vec2{512, 768}));
    EXPECT_EQ(hud.mask.GetRect(), (Rect{0, 0, 1024, 768}));
    // The move stick's centre is (66 + 32, 500 + 64) from the top.
    EXPECT_EQ(hud.joystickImage.GetRect(), (Rect{13, 119, 169, 168}));
}

TEST_F(HudTest, TheRefreshRedrawsBarTextsAndKnobsEveryThreeHundredthsOfASecond) {
    EnterArenaWithHud();
    GameUIScript& hud = Hud();
    Player& player = ThePlayer();
    // Let the bar's eased value reach the full 100 hit points.
    StepFrames(240);
    EXPECT_EQ(Bar(), (Rect{94, 578, 288, 50}));
    EXPECT_EQ(TextureRect(hud.hpImage), (Rect{572, 0, 288, 50}));
    EXPECT_EQ(hud.weaponInfoText.GetText(), " x300");
    EXPECT_EQ(hud.cashText.GetText(), "$2,000");

    // After a hit the eased value changes every frame; the bar follows only every 0.03 s.
    player.OnHit(50.0f);
    State().AddCash(1500);
    std::vector<float> changes;
    float width = Bar().width;
    for (int frame = 0; frame < 30; ++frame) {
        // Steps of 0.01 s are finer than the refresh period, so a bar redrawn on each frame would
        // show up as gaps of 0.01 s.
        runtime->Step(0.01f);
        if (Bar().width != width) {
            changes.push_back(Now());
            width = Bar().width;
        }
    }
    // The 0.3 s leave room for about seven to ten refreshes. The lower limit also keeps the loop
    // below from passing with nothing to compare.
    ASSERT_GE(changes.size(), 6u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        // A refresh falls on the third or fourth step of 0.01 s, depending on float rounding,
        // hence gaps between 0.03 and 0.04 s with a small tolerance.
        EXPECT_GE(changes[i] - changes[i - 1], 0.0299f) << "change " << i;
        EXPECT_LE(changes[i] - changes[i - 1], 0.0401f) << "change " << i;
    }
    EXPECT_EQ(static_cast<int>(Bar().width) % 2, 0);
    EXPECT_EQ(TextureRect(hud.hpImage).width, Bar().width) << "the left part of the full bar";
    EXPECT_EQ(hud.cashText.GetText(), "$3,500");

    // The knobs sit where the input controller has them.
    const InputController& input = *player.InputController();
    const Vec2 stick = input.ThumbCenterToScreen();
    runtime->input().TouchDown(0, stick);
    // The controller gets a frame to take the touch at the stick's centre before the finger moves.
    StepFrames(1);
    runtime->input().TouchMove(0, stick + Vec2(40, 30));
    StepFrames(4);
    // The offset (40, 30) is 50 long, within the thumb radius of 85, so the knob is expected
    // exactly under the finger.
    ExpectNear(hud.joystickThumb.GetRect().center(), stick + Vec2(40, 30));
    EXPECT_EQ(Size(hud.joystickThumb), (Vec2{92, 92}));
    runtime->input().TouchUp(0);
    const Vec2 fire = input.ShootThumbCenterToScreen();
    runtime->input().TouchDown(1, fire + Vec2(20, 10));
    StepFrames(4);
    ExpectNear(hud.shootjoystickThumb.GetRect().center(), fire + Vec2(20, 10));
    EXPECT_EQ(Size(hud.shootjoystickThumb), (Vec2{132, 124}));
    runtime->input().TouchUp(1);
    StepFrames(4);
    // Once the finger is lifted, the knob returns to its resting centre.
    ExpectNear(hud.shootjoystickThumb.GetRect().center(), fire);
    EXPECT_LT(player.GetWeapon()->BulletCount(), 300) << "the held fire stick fired";
    // How many shots were fired depends on the frames stepped, so the text is compared with the
    // weapon's own count rather than a fixed number.
    EXPECT_EQ(hud.weaponInfoText.GetText(), " x" + std::to_string(player.GetWeapon()->BulletCount()));

    // No hit points, no bar.
    player.OnHit(1000.0f);
    // The bar follows the eased value, not the real hit points, so it needs time to run down to
    // zero.
    StepFrames(240);
    EXPECT_EQ(Bar().width, 0.0f);
}

TEST_F(HudTest, TheWeaponButtonsSwitchWeaponsAndThePictureFollowsTheListIndex) {
    // The extra weapon joins the loadout before the battle starts, which gives a cycle of MP5,
    // Chainsaw, PGM and back.
    EnterArenaWithHud([](GameState& state) { AddToLoadout(state, "PGM"); });
    GameUIScript& hud = Hud();
    Player& player = ThePlayer();
    ASSERT_EQ(player.GetWeapon()->Name(), "MP5");
    EXPECT_EQ(TextureRect(hud.weaponLogo), (Rect{0, 512, 194, 112})) << "list index 0";
    EXPECT_EQ(TextureRect(hud.weaponLogo, UIButtonBase::Pressed), (Rect{0, 512, 194, 112}));
    EXPECT_EQ(TextureRect(hud.bulletsLogo), (Rect{0, 308, 44, 52})) << "the rifle's ammunition";

    Tap(hud.weaponLogo);
    EXPECT_EQ(player.GetWeapon()->Name(), "Chainsaw");
    // The cells of indexes 0, 3 and 8 fit a grid of five per row starting at y 512. Index 8 is row
    // 1, column 3: x is 3 * 194 = 582 and y is 512 + 112 = 624. Index 12 would land at (388, 736)
    // by that rule, but has a cell elsewhere.
    EXPECT_EQ(TextureRect(hud.weaponLogo), (Rect{582, 624, 194, 112})) << "list index 8";
    EXPECT_EQ(TextureRect(hud.bulletsLogo), (Rect{0, 0, 0, 0})) << "the chain saw has none";
    // The count is written by the timed refresh, so frames must pass before it is read.
    StepFrames(2);
    EXPECT_EQ(hud.weaponInfoText.GetText(), "") << "nor a count";

    Tap(hud.switchImg);
    EXPECT_EQ(player.GetWeapon()->Name(), "PGM");
    EXPECT_EQ(TextureRect(hud.weaponLogo), (Rect{808, 124, 194, 112})) << "index 12 has its own cell";
    EXPECT_EQ(TextureRect(hud.bulletsLogo), (Rect{220, 308, 44, 52})) << "the sniper's ammunition";

    Tap(hud.weaponLogo);
    EXPECT_EQ(player.GetWeapon()->Name(), "MP5") << "round to the first";
}

TEST_F(HudTest, NoTouchReachesTheHudUntilTheCameraFadeIsClear) {
    EnterArena();
    engine::Object* holder = engine::Object::Find("CameraFade");
    ASSERT_NE(holder, nullptr);
    // Reuses a running fade if there is one, and otherwise puts one on the scene's own holder.
    // Restarting it from black makes the blocked period certain.
    FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    if (!fade) fade = holder->AddComponent<FadeAnimationScript>();
    fade->startColor = engine::Color::Black();
    fade->StartFade(engine::Color::Black(), engine::Color::Clear());
    StepFrames(2);
    // Both conditions are needed for the tap below to prove anything: with the HUD built and the
    // fade unfinished, only the fade can be what holds the touch back.
    ASSERT_TRUE(Hud().UiInited());
    ASSERT_FALSE(fade->FadeOutComplete());
    Tap(Hud().pauseButton);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FALSE(Panel(PAUSE).GetVisible());

    StepUntilReady();
    // The same tap now works, so the earlier one was not simply aimed at the wrong place.
    Tap(Hud().pauseButton);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 0.0f);
    EXPECT_TRUE(Panel(PAUSE).GetVisible());
}

TEST_F(HudTest, WithoutACameraFadeTheHudTakesTouchesAtOnce) {
    EnterArena();
    // Ends only because Find passes over inactive objects. It also covers a scene with more than
    // one object of that name, and runs before the HUD's first frame.
    while (engine::Object* fade = engine::Object::Find("CameraFade")) {
        fade->SetActive(false);
    }
    StepFrames(2);
    Tap(Hud().pauseButton);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 0.0f);
    int lines = 0;
    for (const std::string& line : LogLines())
        lines += line == "GameUIScript: no \"CameraFade\", the HUD takes touches at once";
    // Several frames have passed by now, so the message must not be repeated on each of them.
    EXPECT_EQ(lines, 1);
}

TEST_F(HudTest, PauseStopsTheBattleClockAndResumeGivesItBack) {
    EnterArenaWithHud();
    GameUIScript& hud = Hud();
    auto& pause = static_cast<PauseMenuUI&>(Panel(PAUSE));
    Tap(hud.pauseButton);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 0.0f);
    EXPECT_TRUE(pause.GetVisible());
    const float paused = Now();
    const Rect bar = Bar();
    // Damage during the pause gives the bar a reason to shrink. A refresh that kept running would
    // then change it, and the comparison below would notice.
    ThePlayer().OnHit(30.0f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(Now(), paused);
    EXPECT_EQ(Bar(), bar) << "the refresh stands still";
    // With the time scale at zero, a frame rate divided by the scaled frame time would turn into
    // one of these.
    EXPECT_EQ(hud.fpsStr.find("nan"), std::string::npos);
    EXPECT_EQ(hud.fpsStr.find("inf"), std::string::npos);
    // The visible panel is its mask and two buttons; the sound row lies below the screen.
    EXPECT_EQ(pause.resumeButton.GetRect(), (Rect{510, 240, 250, 80}));
    EXPECT_EQ(pause.returnButton.GetRect(), (Rect{200, 240, 250, 80}));
    // Heights count up from the bottom edge, so a top edge below zero puts the whole control out
    // of sight and out of reach of a tap.
    EXPECT_LT(pause.musicButtonOn.GetRect().yMax(), 0.0f);
    EXPECT_LT(pause.musicButtonOff.GetRect().yMax(), 0.0f);
    EXPECT_LT(pause.background.GetRect().yMax(), 0.0f);
    // Larger than the 960 by 640 screen, so the mask covers all of it, including the HUD buttons
    // beneath.
    EXPECT_EQ(pause.mask.GetRect(), (Rect{0, 0, 1024, 768}));

    // A tap on the weapon picture while paused is taken by the panel's mask.
    Tap(hud.weaponLogo);
    EXPECT_EQ(ThePlayer().GetWeapon()->Name(), "MP5");

    Tap(pause.resumeButton);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FALSE(pause.GetVisible());
    StepFrames(3);
    EXPECT_GT(Now(), paused);
    // The hit taken during the pause shows only now that the refresh runs again.
    EXPECT_NE(Bar(), bar);
}

TEST_F(HudTest, ThePauseButtonAnswersOnlyWhileTheBattleIsPlayed) {
    for (PlayingState state : {PlayingState::GameWin, PlayingState::GameLose, PlayingState::GameQuit}) {
        // Enters the arena afresh for each state, so that nothing is left over from the previous
        // one.
        EnterArenaWithHud();
        Battle().SetPlayingState(state);
        Tap(Hud().pauseButton);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f) << static_cast<int>(state);
        EXPECT_FALSE(Panel(PAUSE).GetVisible()) << static_cast<int>(state);
    }
}

TEST_F(HudTest, TheSoundButtonsSwitchTheListenerBetweenNoneAndAHundred) {
    EnterArenaWithHud();
    auto& pause = static_cast<PauseMenuUI&>(Panel(PAUSE));
    EXPECT_EQ(pause.musicButtonOn.GetState(), UIButtonBase::Pressed) << "sound is on in a new game";
    EXPECT_EQ(pause.musicButtonOff.GetState(), UIButtonBase::Normal);
    // The event is handed to the panel directly, because these buttons lie below the screen and a
    // tap cannot reach them.
    pause.HandleEvent(&pause.musicButtonOff, 0, 0, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(State().MusicOn());
    EXPECT_EQ(pause.musicButtonOn.GetState(), UIButtonBase::Normal);
    pause.HandleEvent(&pause.musicButtonOn, 0, 0, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 100.0f);
    EXPECT_TRUE(State().MusicOn());
}

TEST_F(HudTest, QuitFromThePauseDropsWhatWasEarnedSinceTheSave) {
    int cashOnTheMap = -1;
    // Records the cash at the moment the map scene starts. The final check alone could not tell
    // whether the save was read back before or after that. The initial -1 shows up if the scene
    // never starts.
    runtime->scenes().Register("MapUI", [&](engine::Runtime&) { cashOnTheMap = State().GetCash(); });
    EnterArenaWithHud();
    // Quitting reads this file back, so it must exist before the extra 700 is earned.
    ASSERT_TRUE(Dreadkin::GameApp::GetInstance().Save());
    const int saved = State().GetCash();
    State().AddCash(700);
    Tap(Hud().pauseButton);
    // The battle's last frame still runs with its weapons; the save is read back as it goes.
    Tap(static_cast<PauseMenuUI&>(Panel(PAUSE)).returnButton);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MapUI");
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GameQuit);
    EXPECT_EQ(cashOnTheMap, saved) << "the map screen starts with the saved progress";
    EXPECT_EQ(State().GetCash(), saved);
}

TEST_F(HudTest, DeathShowsTheGameOverTitleZoomingThenRetryAndQuit) {
    EnterArenaWithHud();
    auto& over = static_cast<GameOverUI&>(Panel(GAME_OVER));
    ThePlayer().OnHit(1000.0f);
    ASSERT_TRUE(over.GetVisible());
    const float start = over.startTime;
    EXPECT_FLOAT_EQ(start, Now());
    EXPECT_EQ(over.gameover.GetRect(), (Rect{0, 200, 960, 280}));

    struct Moment {
        float t;
        float scale;
        bool buttons;
    };
    // While the title grows, the scale follows 0.1 + 0.9 * t: 0.64 at 0.6 s and 1.18 at 1.2 s. It
    // then overshoots back down, with 1.08 at 1.7 s, and has settled at 1.0 when the buttons
    // appear.
    const Moment moments[] = {{0.0f, 0.1f, false},
                              {0.6f, 0.64f, false},
                              {1.2f, 1.18f, false},
                              {1.7f, 1.08f, false},
                              {2.2f, 1.0f, true}};
    for (const Moment& m : moments) {
        // The first moment is read in the same frame as the hit, before any time passes.
        if (m.t > 0.0f) AdvanceTo(start + m.t);
        EXPECT_NEAR(Size(over.gameover).x, 502.0f * m.scale, 0.01f) << m.t;
        EXPECT_NEAR(Size(over.gameover).y, 120.0f * m.scale, 0.01f) << m.t;
        EXPECT_EQ(over.retryButton.GetVisible(), m.buttons) << m.t;
        EXPECT_EQ(over.quitButton.GetVisible(), m.buttons) << m.t;
    }
    EXPECT_EQ(over.retryButton.GetRect(), (Rect{540, 60, 356, 116}));
    EXPECT_EQ(over.quitButton.GetRect(), (Rect{60, 60, 356, 116}));
}

TEST_F(HudTest, TheGameOverPanelShowsTheMissionAndTheKillsOnlyInABattleWithAMission) {
    struct Case {
        bool mission;
        int enemiesLeft;
        int kills;
        const char* missionLine;
        const char* killsLine;
    };
    // Seven remaining enemies are shown as a number, while twelve are hidden behind question
    // marks.
    const Case cases[] = {
        {false, 0, 3, "", ""},
        {true, 7, 3, "SurviveTime Mission: Kill Them All  7", "Kills 3"},
        {true, 12, 0, "SurviveTime Mission: Kill Them All  ???", "Kills 0"},
    };
    for (const Case& c : cases) {
        EnterArenaWithHud();
        if (c.mission) {
            Battle().SetQuest(std::make_unique<KillAllQuest>());
            Battle().GetQuest()->Init();
            // The call takes a difference, not a total. With 2 enemies present and 7 wanted, it is
            // given 5.
            Battle().ModifyEnemyNum(c.enemiesLeft - Battle().EnemyNum());
            // The quest is updated by hand, so it sees the new count without a frame in which the
            // battle could change it.
            Battle().GetQuest()->DoLogic();
        }
        // Must come before the hit, because the panel's texts are checked straight after it with
        // no frame in between.
        Battle().SetKilled(c.kills);
        auto& over = static_cast<GameOverUI&>(Panel(GAME_OVER));
        ThePlayer().OnHit(1000.0f);
        ASSERT_TRUE(over.GetVisible());
        EXPECT_EQ(over.surviveTimeText.GetVisible(), c.mission);
        EXPECT_EQ(over.firstLineText.GetVisible(), c.mission);
        if (!c.mission) continue;
        EXPECT_EQ(over.surviveTimeText.GetText(), c.missionLine);
        EXPECT_EQ(over.firstLineText.GetText(), c.killsLine);
        // Being visible is not enough: the texts must also be among the panel's own controls.
        const auto& children = over.GetControls();
        EXPECT_NE(std::find(children.begin(), children.end(), &over.surviveTimeText), children.end());
        EXPECT_NE(std::find(children.begin(), children.end(), &over.firstLineText), children.end());
    }
}

TEST_F(HudTest, RetryAndQuitAnswerOnlyOnceTheyAreShown) {
    EnterArenaWithHud();
    auto& over = static_cast<GameOverUI&>(Panel(GAME_OVER));
    ThePlayer().OnHit(1000.0f);
    Tap(over.retryButton);
    Tap(over.quitButton);
    EXPECT_EQ(engine::Scenes::ActiveName(), "Dreadkin_Arena");
    // Retry reloads the same scene name, so the check above catches only quit. Both buttons save
    // when they answer, so the absent file shows that neither did.
    EXPECT_FALSE(std::filesystem::exists(Dreadkin::GameApp::GetInstance().SaveFilePath()));
}

TEST_F(HudTest, RetryKeepsTheLostBattlesCashAndFightsTheSameMapAgain) {
    const int cash = EarnAndLose(900);
    // The new scene has the same name as the old one. The handle to the old HUD object turns false
    // when that object is gone, which proves the reload.
    const engine::Handle<engine::Object> oldHud = engine::Object::Find("SceneGUI");
    Tap(static_cast<GameOverUI&>(Panel(GAME_OVER)).retryButton);
    EXPECT_EQ(engine::Scenes::ActiveName(), "Dreadkin_Arena");
    EXPECT_FALSE(oldHud) << "a fresh scene";
    EXPECT_EQ(SavedCash(), cash) << "saved before the reload";
    StepUntilReady();
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GamePlaying);
    EXPECT_FLOAT_EQ(ThePlayer().GetHp(), 100.0f);
}

// Unlike quitting from the pause menu, which goes back to the save, leaving after a defeat keeps
// the cash earned.
TEST_F(HudTest, QuitAfterDefeatSavesAndGoesToTheMap) {
    const int cash = EarnAndLose(400);
    Tap(static_cast<GameOverUI&>(Panel(GAME_OVER)).quitButton);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MapUI");
    EXPECT_EQ(SavedCash(), cash);
}

TEST_F(HudTest, TheNewItemPanelShowsTheBattlesBonusWeapon) {
    EnterArenaWithHud();
    auto& item = static_cast<NewItemUI&>(Panel(NEW_ITEM));
    // The weapon stays owned by the game state; the battle is only given a pointer to it.
    Weapon* ak = nullptr;
    for (const auto& w : State().GetWeapons())
        if (w->Name() == "AK-47") ak = w.get();
    ASSERT_NE(ak, nullptr);
    Battle().SetBonusWeapon(ak);
    item.Show();
    EXPECT_TRUE(item.GetVisible());
    EXPECT_EQ(TextureRect(item.unlockWeaponImage), (Rect{582, 512, 194, 112})) << "list index 3";
    EXPECT_EQ(Size(item.unlockWeaponImage), (Vec2{194, 112}));
    EXPECT_EQ(item.unlockWeaponImage.GetRect(), (Rect{380, 320, 194, 112}));
    EXPECT_EQ(item.firstLineText.GetText(), "UNLOCKED!");
    EXPECT_EQ(item.dialogImage.GetRect(), (Rect{175, 180, 610, 376}));

    // Without a bonus weapon the picture stays as it was.
    Battle().SetBonusWeapon(nullptr);
    item.Show();
    EXPECT_EQ(TextureRect(item.unlockWeaponImage), (Rect{582, 512, 194, 112}));
}

TEST_F(HudTest, AWonBattleShowsTheDayClearPictureAndTheMaskFollowsTheFireInput) {
    EnterArenaWithHud();
    GameUIScript& hud = Hud();
    EXPECT_FALSE(hud.dayclear.GetVisible());
    EXPECT_FALSE(hud.semiMask.GetVisible());
    // The mask over the right half of the screen appears on the frame after the fire input is
    // switched off.
    ThePlayer().InputController()->SetEnableShootingInput(false);
    StepFrames(1);
    EXPECT_TRUE(hud.semiMask.GetVisible());
    EXPECT_EQ(hud.semiMask.GetRect(), (Rect{480, 0, 480, 640}));
    // Fire input comes back before the win, so the mask has to disappear while the day-clear
    // picture appears.
    ThePlayer().InputController()->SetEnableShootingInput(true);
    Battle().SetPlayingState(PlayingState::GameWin);
    StepFrames(1);
    EXPECT_FALSE(hud.semiMask.GetVisible());
    EXPECT_TRUE(hud.dayclear.GetVisible());
}

TEST_F(HudTest, ABattleWithoutItsHudSaysSoOnce) {
    EnterArenaWithHud();
    engine::Object::Destroy(engine::Object::Find("SceneGUI"));
    StepFrames(1);
    // Two weapon switches and a death each look for the HUD. The single line names the weapon logo
    // because the first switch is what reports it.
    ThePlayer().NextWeapon();
    ThePlayer().NextWeapon();
    ThePlayer().OnHit(1000.0f);
    int lines = 0;
    for (const std::string& line : LogLines())
        lines += line.starts_with("Player: no \"SceneGUI\"");
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(LogContains("Player: no \"SceneGUI\", the weapon logo skipped"));
    // The defeat is still registered, so the battle's outcome does not depend on the HUD.
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GameLose);
}

TEST_F(HudTest, WithoutABattleTheHudStaysUnbuilt) {
    engine::Object* gui = engine::Object::Create("SceneGUI");
    GameUIScript* hud = gui->AddComponent<GameUIScript>();
    StepFrames(3);
    EXPECT_FALSE(hud->UiInited());
    EXPECT_EQ(hud->GetPanel(PAUSE), nullptr);
    // Both calls reach a HUD that has no controls yet, and must return without touching them.
    hud->SetWeaponLogo(WeaponType::AssaultRifle);
    hud->Yes();
    EXPECT_TRUE(LogContains("GameUIScript: no battle player, the HUD is not built"));
    EXPECT_NE(engine::Object::Find("ResourceConfig"), nullptr) << "made when the scene had none";
}

}  // namespace
