#include <SDL.h>
#include <gtest/gtest.h>

#include "ImageCompare.hpp"
#include "WindowFixture.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Time.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/hud/GameUIScript.hpp"

namespace {

using app_window_test::WindowFixture;

// A left-button event at a point of the window (pixels, y down), as a mouse sends it.
void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

bool HudReady() {
    GameUIScript* hud = GameUIScript::GetGameUIScript();
    const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    return hud && hud->UiInited() && (!fade || fade->FadeOutComplete());
}

TEST_F(WindowFixture, AClickOnThePauseButtonShowsThePausePanel) {
    OpenWindow();
    runtime->LoadSceneNow("Dreadkin_Arena");
    for (int i = 0; i < 600 && !HudReady(); ++i)
        PlayFrames(1);
    ASSERT_TRUE(HudReady()) << "the HUD was not built or the fade never cleared";
    UIPanel& pause = *GameUIScript::GetGameUIScript()->GetPanel(PAUSE);
    ASSERT_FALSE(pause.GetVisible());
    const engine::Image before = window->ReadFrame();

    // The middle of the pause button, (488, 603) on the screen with y up, is (488, 36) in the window.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 488, 36);
    PlayFrames(1);
    PushMouseButton(SDL_MOUSEBUTTONUP, 488, 36);
    PlayFrames(2);

    EXPECT_TRUE(pause.GetVisible());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    // The window shows it: the resume button (510, 240, 250, 80) covers what was there.
    const auto change = test_support::Compare(window->ReadFrame(), before, 8, {510, 240, 250, 80});
    EXPECT_GT(change.FractionBeyond(), 0.5) << change.Describe();
}

}  // namespace
