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
    static void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // A key held for `frames` frames, then let go.
    void HoldKey(SDL_Keycode key, int frames) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Push(event);
        PlayFrames(frames);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        Push(event);
        PlayFrames(1);
    }
    // The left button held at a point of the window (pixels, y down) for `frames` frames.
    void HoldMouse(int x, int y, int frames) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
        PlayFrames(frames);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        Push(event);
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
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 520;
    motion.motion.y = 320;
    motion.motion.xrel = 40;
    Push(motion);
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
