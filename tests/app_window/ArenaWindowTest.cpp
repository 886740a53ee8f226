#include <gtest/gtest.h>

#include "ImageCompare.hpp"
#include "WindowFixture.hpp"
#include "engine/ScreenCapture.hpp"

namespace {

using app_window_test::WindowFixture;
using test_support::Compare;

TEST_F(WindowFixture, TheArenaInTheWindowIsItsSoftwareCapture) {
    OpenWindow();
    runtime->LoadSceneNow("Dreadkin_Arena");
    PlayFrames(120);

    const engine::Image shown = window->ReadFrame();
    const engine::Image captured = engine::CaptureScreen(*runtime);
    ASSERT_EQ(shown.width, 960);
    ASSERT_EQ(shown.height, 640);
    engine::WritePng(shown, (test_support::ScreenshotFolder() / "arena_window.png").string());
    engine::WritePng(captured, (test_support::ScreenshotFolder() / "arena_capture.png").string());

    // The HUD: the strip of the portrait, hit points, pause button and cash along the top, and the two
    // sticks in the lower corners.
    const engine::Rect hud[] = {{0, 550, 960, 90}, {0, 0, 220, 220}, {740, 0, 220, 220}};
    for (const engine::Rect& r : hud) {
        const auto d = Compare(shown, captured, 3, r);
        EXPECT_LT(d.FractionBeyond(), 0.001) << d.Describe();
    }
    // The 3D view beneath: the same but for pixels along edges.
    const auto whole = Compare(shown, captured, 8);
    EXPECT_LT(whole.FractionBeyond(), 0.005) << whole.Describe();
    EXPECT_LT(whole.meanChannelDifference, 0.5) << whole.Describe();
}

}  // namespace
