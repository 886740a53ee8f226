#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "WindowFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "gameui/UIPanel.hpp"
#include "hud/GameUIScript.hpp"

namespace {

// The battle in a window without a touch screen, as a desktop player has it, with no enemies coming.
class DesktopInputTest : public app_window_test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        OpenWindow();
        Dreadkin::InputController::SetTouchScreen(false);
        runtime->LoadSceneNow("Dreadkin_Arena");
        if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
        for (int i = 0; i < 600 && !app_window_test::HudReady(); ++i)
            PlayFrames(1);
        ASSERT_TRUE(app_window_test::HudReady());
        ASSERT_NE(Player(), nullptr);
    }
    static Dreadkin::Player* Player() {
        Dreadkin::GameScene* battle = Dreadkin::GameScene::Current();
        return battle ? battle->GetPlayer() : nullptr;
    }
    static int Ammunition() { return Player()->GetWeapon()->BulletCount(); }
    // A key held for `frames` frames, then let go.
    void HoldKey(SDL_Keycode key, int frames) {
        test_support::PushKey(SDL_KEYDOWN, key);
        PlayFrames(frames);
        test_support::PushKey(SDL_KEYUP, key);
        PlayFrames(1);
    }
    // The left button held at a point of the window (pixels, y down) for `frames` frames.
    void HoldMouse(int x, int y, int frames) {
        test_support::PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        PlayFrames(frames);
        test_support::PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
        PlayFrames(1);
    }
};

TEST_F(DesktopInputTest, TheMouseOnTheSticksFiresNothingSpaceFires) {
    const int full = Ammunition();
    // The middle of the fire stick, (852, 110) on the screen with y up.
    HoldMouse(852, 530, 60);
    EXPECT_EQ(Ammunition(), full) << "the mouse on the fire stick fires nothing";
    HoldKey(SDLK_SPACE, 60);
    EXPECT_LT(Ammunition(), full) << "Space fires";
}

// The mouse turns the camera only while the right button is held; the pointer's way back into the
// window is no turn.
TEST_F(DesktopInputTest, TheMouseTurnsTheCameraOnlyWhileTheRightButtonIsHeld) {
    using test_support::PushMouseButton;
    using test_support::PushMouseMotion;
    using test_support::PushWindowEvent;
    auto right = [](Uint32 type) { PushMouseButton(type, 480, 320, 0, SDL_BUTTON_RIGHT); };
    struct Case {
        const char* what;
        std::function<void()> events;
        bool turns;
    };
    const Case cases[] = {
        {"motion alone", [] { PushMouseMotion(520, 300, 40, -20); }, false},
        {"a left-button drag",
         [] {
             PushMouseButton(SDL_MOUSEBUTTONDOWN, 480, 320);
             PushMouseMotion(520, 300, 40, -20);
             PushMouseButton(SDL_MOUSEBUTTONUP, 520, 300);
         },
         false},
        {"a right-button drag",
         [&] {
             right(SDL_MOUSEBUTTONDOWN);
             PushMouseMotion(520, 300, 40, -20);
         },
         true},
        {"the pointer out of the window and back with the right button held",
         [&] {
             right(SDL_MOUSEBUTTONDOWN);
             PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
             PushWindowEvent(SDL_WINDOWEVENT_ENTER);
             PushMouseMotion(900, 40, 420, -280);  // measured from where it left
         },
         false},
        {"motion after the focus went with the right button held",
         [&] {
             right(SDL_MOUSEBUTTONDOWN);
             PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             PushMouseMotion(520, 300, 40, -20);
         },
         false},
    };
    engine::Transform& camera = engine::Object::Find("Main Camera")->transform();
    for (const Case& c : cases) {
        const engine::Vec3 before = camera.eulerAngles();
        c.events();
        PlayFrames(2);
        const engine::Vec3 after = camera.eulerAngles();
        const float turned = std::abs(std::remainder(after.y - before.y, 360.0f)) +
                             std::abs(std::remainder(after.x - before.x, 360.0f));
        if (c.turns)
            EXPECT_GT(turned, 1.0f) << c.what;
        else
            EXPECT_LT(turned, 1e-3f) << c.what;
        right(SDL_MOUSEBUTTONUP);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        PlayFrames(1);
    }
}

// Reaching for the pause button and back from RESUME leaves the view where it was.
TEST_F(DesktopInputTest, PausingWithTheMouseLeavesTheViewAsItWas) {
    using test_support::PushMouseButton;
    using test_support::PushMouseMotion;
    engine::Transform& camera = engine::Object::Find("Main Camera")->transform();
    const engine::Quat view = camera.rotation();
    UIPanel& pause = *GameUIScript::GetGameUIScript()->GetPanel(PAUSE);
    // From the middle up to the pause button, (488, 603) on the screen with y up.
    for (int y = 300; y >= 36; y -= 44) {
        PushMouseMotion(488, y, 1, -44);
        PlayFrames(1);
    }
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 488, 36);
    PlayFrames(1);
    PushMouseButton(SDL_MOUSEBUTTONUP, 488, 36);
    PlayFrames(2);
    ASSERT_TRUE(pause.GetVisible());
    // Down to RESUME, (635, 280) on the screen with y up.
    PushMouseMotion(635, 360, 147, 324);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 635, 360);
    PlayFrames(1);
    PushMouseButton(SDL_MOUSEBUTTONUP, 635, 360);
    PlayFrames(2);
    ASSERT_FALSE(pause.GetVisible());
    PlayFrames(10);
    EXPECT_LT(engine::Quaternion::Angle(camera.rotation(), view), 1e-3f);
}

TEST_F(DesktopInputTest, TheDebugKeysHealSkipALevelAndKill) {
    Dreadkin::Player& player = *Player();
    player.OnHit(player.GetMaxHp() / 2);
    ASSERT_LT(player.GetHp(), player.GetMaxHp());
    HoldKey(SDLK_h, 2);
    EXPECT_FLOAT_EQ(player.GetHp(), player.GetMaxHp()) << "H heals";

    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    const int level = state.LevelNum();
    HoldKey(SDLK_n, 2);
    EXPECT_EQ(state.LevelNum(), level + 1) << "N skips a level";
    EXPECT_TRUE(LogContains(std::to_string(level + 1)));

    HoldKey(SDLK_k, 2);
    EXPECT_LE(player.GetHp(), 0.0f) << "K kills";
}

}  // namespace
