#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HudFixture.hpp"
#include "Screenshots.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"

namespace {

using Capture = test_support::ScreenPixels;
using test_support::ScreenshotFolder;

class HudScreenshotTest : public hud_test::HudFixture {
protected:
    // The screen pixel at (x, y) shows the "GameUI" atlas texel (u, v) (atlas pixels, y down).
    void ExpectTexel(const Capture& capture, int x, int y, int u, int v, const char* what) {
        const engine::Color32 texel = atlas->GetPixel(u, v);
        const std::uint8_t* pixel = capture.At(x, y);
        EXPECT_NEAR(pixel[0], texel.r, 3) << what;
        EXPECT_NEAR(pixel[1], texel.g, 3) << what;
        EXPECT_NEAR(pixel[2], texel.b, 3) << what;
    }
    engine::Texture* atlas = nullptr;
};

TEST_F(HudScreenshotTest, TheHudDrawsItsAtlasCellsOverTheArena) {
    engine::Material* gameui = engine::Resources::GetMaterial("GameUI");
    ASSERT_NE(gameui, nullptr) << "the generated GameUI atlas";
    atlas = gameui->mainTexture();
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->hasPixels());
    EnterArenaWithHud();
    StepFrames(240);

    const Capture capture{engine::CaptureScreen(*runtime)};
    ASSERT_EQ(capture.image.width, 960);
    ASSERT_EQ(capture.image.height, 640);
    const std::filesystem::path file = ScreenshotFolder() / "battle_hud.png";
    EXPECT_TRUE(engine::WritePng(capture.image, file.string())) << file;

    // The pause button's picture at the middle of its rectangle (408, 520, 160, 166).
    ExpectTexel(capture, 488, 603, 808 + 39, 264 + 25, "pause button");
    // The full hit-point bar (94, 578, 288, 50), right of the portrait's frame that covers its start.
    ExpectTexel(capture, 200, 590, 572 + 106, 628 - 590, "hit-point bar");
    // The portrait's frame (0, 556, 134, 88) right of the portrait (-16, 566, 116, 81).
    ExpectTexel(capture, 120, 600, 290 + 120, 644 - 600, "portrait frame");
    // The move stick's ring around its centre (110, 110), left of the knob.
    ExpectTexel(capture, 40, 110, 15, 99, "move stick ring");
    // The first weapon's picture, low in its cell, where the cell's name is not written.
    ExpectTexel(capture, 820, 570, 40, 512 + 112 - 18 - 1, "weapon picture");
    // The battle is seen beneath: the middle of the screen is not the atlas's clear black.
    const std::uint8_t* middle = capture.At(480, 300);
    EXPECT_GT(middle[0] + middle[1] + middle[2], 0);
}

}  // namespace
