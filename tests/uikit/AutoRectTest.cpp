/*
 * Checks how AutoRect maps design coordinates to a given screen size and which platform it
 * reports. The scale factor ResolutionConstant::R is shared state: AutoPos sets it from the screen
 * and AutoValue multiplies by it, so each case calls AutoPos before it relies on the factor.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "uikit/AutoRect.hpp"

namespace {

class AutoRectTest : public ui_test::UiFixture {};

TEST_F(AutoRectTest, MapsTheDesignSpaceByScreenWidth) {
    struct Case {
        int width, height;
        float r;
        engine::Rect pos;       // AutoPos of (100, 200, 50, 40)
        engine::Rect valuePos;  // AutoValuePos and AutoTex of the same
        Platform platform;
    };
    // At 480 x 320 everything halves: x 100 becomes 50. The two largest screens keep sizes but
    // shift positions by 32 and 64, half of what 1024 x 768 has beyond 960 x 640; 1280 x 800
    // expects that same shift.
    const Case cases[] = {
        {960, 640, 1, {100, 200, 50, 40}, {100, 200, 50, 40}, Platform::iPhone4},
        {640, 960, 1, {100, 200, 50, 40}, {100, 200, 50, 40}, Platform::iPhone4},
        {480, 320, 0.5f, {50, 100, 25, 20}, {50, 100, 25, 20}, Platform::iPhone3GS},
        {320, 480, 0.5f, {50, 100, 25, 20}, {50, 100, 25, 20}, Platform::iPhone3GS},
        {1024, 768, 1, {132, 264, 50, 40}, {100, 200, 50, 40}, Platform::IPad},
        {1280, 800, 1, {132, 264, 50, 40}, {100, 200, 50, 40}, Platform::IPad},
    };
    const engine::Rect design{100, 200, 50, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        runtime->SetScreenSize(c.width, c.height);
        // No case expects this value, so the check after AutoPos proves that the call replaced it.
        ResolutionConstant::R = 0.25f;
        EXPECT_EQ(AutoRect::AutoPos(design), c.pos);
        EXPECT_FLOAT_EQ(ResolutionConstant::R, c.r);
        EXPECT_EQ(AutoRect::AutoValuePos(design), c.valuePos);
        EXPECT_EQ(AutoRect::AutoTex(design), c.valuePos);
        EXPECT_EQ(AutoRect::AutoPos(engine::Vec2{100, 200}), (engine::Vec2{c.pos.x, c.pos.y}));
        EXPECT_EQ(AutoRect::AutoTex(engine::Vec2{50, 40}),
                  (engine::Vec2{c.valuePos.width, c.valuePos.height}));
        EXPECT_EQ(AutoRect::AutoSize(design), (engine::Vec2{50, 40}));
        EXPECT_FLOAT_EQ(AutoRect::AutoX(100), c.pos.x);
        EXPECT_FLOAT_EQ(AutoRect::AutoY(200), c.pos.y);
        EXPECT_FLOAT_EQ(AutoRect::AutoValue(10), 10 * c.r);
        EXPECT_EQ(AutoRect::GetPlatform(), c.platform);
    }
}

TEST_F(AutoRectTest, AutoValueUsesTheFactorAsItStands) {
    runtime->SetScreenSize(480, 320);
    // This screen's own factor is 0.5, which would give 50; 25 shows that AutoValue does not
    // refresh R.
    ResolutionConstant::R = 0.25f;
    EXPECT_FLOAT_EQ(AutoRect::AutoValue(100), 25.0f);
}

}  // namespace
