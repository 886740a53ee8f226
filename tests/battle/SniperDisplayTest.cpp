/*
 * Checks what is drawn on screen while the sniper is in hand, once from the render device's list
 * of interface draws and once from the pixels of a captured frame. Both tests call LockTwo, which
 * places two enemies and runs the aiming until both are locked. The markers are then compared with
 * the screen positions in the sniper's own lock list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Screenshots.hpp"
#include "WeaponArenaFixture.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"
#include "weapons/Sniper.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec2;

using test_support::ScreenshotFolder;

// The third-person camera with the PGM in hand: the corners of the lock area (230, 200, 500, 250),
// drawn with y down, and a reticle on each lock. Two enemies stand ahead inside the area.
class SniperDisplayTest : public test_support::WeaponArenaFixture {
protected:
    void SetUp() override {
        WeaponArenaFixture::SetUp();
        sniper = EnterWithKind<Sniper>("PGM");
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(sniper, nullptr);
    }
    void LockTwo() {
        EnemyAt(Ahead(-1.5f, 10.0f));
        EnemyAt(Ahead(2.5f, 13.0f));
        // Locks build up over time, so aiming runs for 180 frames, with AutoAim called by hand
        // after each one and given one frame's time.
        for (int i = 0; i < 60 * 3; ++i) {
            StepFrames(1);
            sniper->AutoAim(1.0f / 60.0f);
        }
        ASSERT_EQ(sniper->GetNearestEnemyInfoList().size(), 2u);
    }
    const std::vector<engine::RenderDevice::GuiDraw>& Draws() { return runtime->render().guiDraws(); }
    Sniper* sniper = nullptr;
};

TEST_F(SniperDisplayTest, TheCornersOfTheLockAreaAndAReticlePerLockAreDrawn) {
    Camera().mutipleSizeReticle = 2.0f;  // the aiming reticle's scale; the locks' markers keep their size
    StepFrames(1);
    struct Corner {
        const char* texture;
        Vec2 centre;
    };
    // The right edge is 230 + 500 = 730 and the bottom edge 200 + 250 = 450. The rows follow the
    // order of drawing, since they are matched by index.
    const Corner corners[] = {{"lock_left_top", {230, 200}},
                              {"lock_right_top", {730, 200}},
                              {"lock_left_bottom", {230, 450}},
                              {"lock_right_bottom", {730, 450}}};
    ASSERT_EQ(Draws().size(), 4u) << "no aiming reticle with the sniper";
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(Draws()[i].texture, nullptr);
        EXPECT_EQ(Draws()[i].texture->name(), corners[i].texture);
        // The mark is centred on the area's corner, so its 32 pixels reach 16 to each side of it.
        EXPECT_EQ(Draws()[i].pixelsYDown.center(), corners[i].centre) << corners[i].texture;
        EXPECT_FLOAT_EQ(Draws()[i].pixelsYDown.width, 32.0f);
    }

    LockTwo();
    // Four corners and one marker for each of the two locks. The markers come last, in the order
    // of the lock list, hence the index 4 + i below.
    ASSERT_EQ(Draws().size(), 6u);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::RenderDevice::GuiDraw& marker = Draws()[4 + i];
        EXPECT_EQ(marker.texture->name(), "reticle");
        const Vec2 at = sniper->GetNearestEnemyInfoList()[i].currentScreenPos;
        EXPECT_NEAR(marker.pixelsYDown.center().x, at.x, 1e-3f);
        EXPECT_NEAR(marker.pixelsYDown.center().y, at.y, 1e-3f);
        EXPECT_FLOAT_EQ(marker.pixelsYDown.width, 64.0f);
    }
}

TEST_F(SniperDisplayTest, AScreenshotShowsTheLockAreaAndTwoLocks) {
    LockTwo();
    const engine::Image capture = engine::CaptureScreen(*runtime);
    // The pixel positions below are written for this size and would miss the marks at another.
    ASSERT_EQ(capture.width, 960);
    ASSERT_EQ(capture.height, 640);
    const std::filesystem::path file = ScreenshotFolder() / "sniper_display.png";
    EXPECT_TRUE(engine::WritePng(capture, file.string())) << file;

    // The first three bytes of a pixel are red, green and blue. The limits are loose, so a shade
    // near pure green still passes.
    auto green = [&](int x, int yDown) {
        const std::uint8_t* p = capture.At(x, yDown);
        return p[1] > 200 && p[0] < 150 && p[2] < 150;
    };
    auto white = [&](int x, int yDown) {
        const std::uint8_t* p = capture.At(x, yDown);
        return p[0] > 215 && p[1] > 215 && p[2] > 215;
    };
    // Each corner mark is an L with its corner on the area's corner and its arms running inward.
    EXPECT_TRUE(green(240, 200) && green(231, 210)) << "left top";
    // Mirrors the left side: the probes lie 10 pixels inside the area along each arm, at x 720
    // from the edge at 730 and at y 210 from the edge at 200.
    EXPECT_TRUE(green(720, 200) && green(731, 210)) << "right top";
    EXPECT_TRUE(green(240, 451) && green(231, 440)) << "left bottom";
    EXPECT_TRUE(green(720, 451) && green(731, 440)) << "right bottom";
    // x 480 is halfway between 230 and 730, where a full outline would be green.
    EXPECT_FALSE(green(480, 200)) << "the marks are corners, not the area's edge";
    for (const NearestEnemyInfo& lock : sniper->GetNearestEnemyInfoList()) {
        // The position is cut to whole pixels. The probes 20 pixels away stay inside the marker,
        // which is 64 wide and so reaches 32 from its centre.
        const int x = static_cast<int>(lock.currentScreenPos.x);
        const int y = static_cast<int>(lock.currentScreenPos.y);
        // The reticle's cross, arms above and left of its centre, which it leaves open.
        EXPECT_TRUE(white(x, y - 20)) << x << " " << y;
        EXPECT_TRUE(white(x - 20, y)) << x << " " << y;
        EXPECT_FALSE(white(x + 1, y + 1)) << x << " " << y;
    }
}

}  // namespace
