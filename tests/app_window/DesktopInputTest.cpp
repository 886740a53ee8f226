#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WindowFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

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

TEST_F(DesktopInputTest, TheMouseTurnsTheCameraAndFiresNothingSpaceFires) {
    const int full = Ammunition();
    // The middle of the fire stick, (852, 110) on the screen with y up.
    HoldMouse(852, 530, 60);
    EXPECT_EQ(Ammunition(), full) << "the mouse on the fire stick fires nothing";

    engine::Transform& camera = engine::Object::Find("Main Camera")->transform();
    const float yaw = camera.eulerAngles().y;
    test_support::PushMouseMotion(520, 320, 40, 0);
    PlayFrames(2);
    EXPECT_GT(std::abs(camera.eulerAngles().y - yaw), 1.0f) << "the mouse's motion turns the camera";

    HoldKey(SDLK_SPACE, 60);
    EXPECT_LT(Ammunition(), full) << "Space fires";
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
