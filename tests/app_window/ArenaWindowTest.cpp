#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ImageCompare.hpp"
#include "WindowFixture.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScreenCapture.hpp"

namespace {

using app_window_test::WindowFixture;
using test_support::Compare;

TEST_F(WindowFixture, TheArenaInTheWindowIsItsSoftwareCapture) {
    OpenWindow();
    runtime->LoadSceneNow("Dreadkin_Arena");
    PlayFrames(120);

    // The battle as it is, then just after the player's first hit, with the screen blood over it.
    for (const char* moment : {"", "_blood"}) {
        if (*moment) {
            Dreadkin::GameScene::Current()->GetPlayer()->OnHit(10.0f);
            PlayFrames(3);
        }
        const engine::Image shown = window->ReadFrame();
        const engine::Image captured = engine::CaptureScreen(*runtime);
        ASSERT_EQ(shown.width, 960);
        ASSERT_EQ(shown.height, 640);
        const auto folder = test_support::ScreenshotFolder();
        engine::WritePng(shown, (folder / fmt::format("arena_window{}.png", moment)).string());
        engine::WritePng(captured, (folder / fmt::format("arena_capture{}.png", moment)).string());

        // The HUD: the strip of the portrait, hit points, pause button and cash along the top, and the
        // two sticks in the lower corners.
        const engine::Rect hud[] = {{0, 550, 960, 90}, {0, 0, 220, 220}, {740, 0, 220, 220}};
        for (const engine::Rect& r : hud) {
            const auto d = Compare(shown, captured, 3, r);
            EXPECT_LT(d.FractionBeyond(), 0.001) << moment << ": " << d.Describe();
        }
        // The 3D view beneath: the same but for pixels along edges.
        const auto whole = Compare(shown, captured, 8);
        EXPECT_LT(whole.FractionBeyond(), 0.005) << moment << ": " << whole.Describe();
        EXPECT_LT(whole.meanChannelDifference, 0.5) << moment << ": " << whole.Describe();
    }
    // The blood shows in the window: along the sides of the view, between the sticks and the top bar,
    // it differs from the same moment drawn without it; around the reticle it leaves the view clear.
    auto* blood = Dreadkin::GameScene::Current()->GetCamera()->ScreenBlood();
    auto* quad = blood->object().GetComponent<engine::Renderer>();
    ASSERT_TRUE(quad->enabled());
    quad->SetEnabled(false);
    const engine::Image clear = engine::CaptureScreen(*runtime);
    quad->SetEnabled(true);
    const engine::Image shown = window->ReadFrame();
    for (const engine::Rect& side : {engine::Rect{0, 230, 90, 280}, engine::Rect{870, 230, 90, 280}}) {
        const auto bloodied = Compare(shown, clear, 8, side);
        EXPECT_GT(bloodied.FractionBeyond(), 0.9) << bloodied.Describe();
    }
    const auto middle = Compare(shown, clear, 8, {400, 260, 160, 120});
    EXPECT_LT(middle.FractionBeyond(), 0.05) << middle.Describe();
}

}  // namespace
