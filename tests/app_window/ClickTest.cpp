#include <SDL.h>
#include <gtest/gtest.h>

#include "ImageCompare.hpp"
#include "WindowFixture.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Scenes.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Time.hpp"
#include "gameui/UIPanel.hpp"
#include "hud/GameUIScript.hpp"

namespace {

using app_window_test::HudReady;
using app_window_test::WindowFixture;
using test_support::PushMouseButton;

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

TEST_F(WindowFixture, AClickOnStartLoadsTheMapScreen) {
    OpenWindow();
    runtime->LoadSceneNow(dreadkin_app::FirstSceneName());
    const engine::SceneManager& scenes = runtime->scenes();
    // The start menu takes taps once it has come up out of its fade.
    auto menuReady = [&] {
        const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
        return scenes.activeName() == "StartMenuUI" && fade && fade->FadeOutComplete();
    };
    for (int i = 0; i < 600 && !menuReady(); ++i)
        PlayFrames(1);
    ASSERT_TRUE(menuReady());
    const engine::Image menu = window->ReadFrame();

    // START, (478, 188) on the screen with y up, is (478, 451) in the window.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 478, 451);
    PlayFrames(1);
    PushMouseButton(SDL_MOUSEBUTTONUP, 478, 451);
    for (int i = 0; i < 600 && scenes.activeName() != "MapUI"; ++i)
        PlayFrames(1);
    EXPECT_EQ(scenes.activeName(), "MapUI");
    PlayFrames(120);
    const auto change = test_support::Compare(window->ReadFrame(), menu, 8);
    EXPECT_GT(change.FractionBeyond(), 0.3) << "the window shows another screen: " << change.Describe();
}

}  // namespace
