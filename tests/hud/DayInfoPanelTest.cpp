/*
 * Checks which digit picture each slot of the day banner shows, on a panel standing alone, and
 * then how the banner moves once the arena starts. The second test steps the clock to offsets from
 * the banner's own start time. Its moments build on one another, since a part keeps the size its
 * pop left it.
 */
#include <gtest/gtest.h>

#include <array>

#include "HudFixture.hpp"
#include "hud/DayInfoPanel.hpp"

namespace {

using engine::Rect;
using engine::Vec2;

class DayInfoPanelTest : public hud_test::HudFixture {
protected:
    float Now() const { return runtime->clock().time(); }
};

// Digit d lies at x = 59 * (d % 3), y = 198 + 76 * (d / 3), so 5 is at (118, 274). The leading
// digit takes slot 0 and slots left over are empty. Days above 999 show 999; a negative day shows
// nothing.
TEST_F(DayInfoPanelTest, OneDigitSlotPerDecimalDigit) {
    struct Case {
        int day;
        std::array<Rect, 3> cells;
    };
    const Rect none{0, 0, 0, 0};
    const Case cases[] = {
        {7, {Rect{59, 350, 59, 76}, none, none}},
        {12, {Rect{59, 198, 59, 76}, Rect{118, 198, 59, 76}, none}},
        {100, {Rect{59, 198, 59, 76}, Rect{0, 198, 59, 76}, Rect{0, 198, 59, 76}}},
        {345, {Rect{0, 274, 59, 76}, Rect{59, 274, 59, 76}, Rect{118, 274, 59, 76}}},
        // No level passes the three slots; a larger day still shows only digits.
        {999, {Rect{0, 426, 59, 76}, Rect{0, 426, 59, 76}, Rect{0, 426, 59, 76}}},
        {1000, {Rect{0, 426, 59, 76}, Rect{0, 426, 59, 76}, Rect{0, 426, 59, 76}}},
        {2147483647, {Rect{0, 426, 59, 76}, Rect{0, 426, 59, 76}, Rect{0, 426, 59, 76}}},
        {-3, {none, none, none}},
    };
    // One panel takes all the cases in turn, so -3 also shows that old digits are cleared.
    DayInfoPanel panel;
    for (const Case& c : cases) {
        panel.SetDay(c.day);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(TextureRect(panel.numberImg[i]), c.cells[i]) << "day " << c.day << " slot " << i;
            EXPECT_EQ(Size(panel.numberImg[i]), (Vec2{c.cells[i].width, c.cells[i].height}))
                << "day " << c.day << " slot " << i;
        }
    }
    EXPECT_EQ(panel.Day, (Rect{300, 286, 210, 108}));
    EXPECT_EQ(DayInfoPanel::GetNumberPos(2), (Rect{598, 300, 182, 76}));
    EXPECT_FALSE(panel.dayImg.GetEnable());
}

TEST_F(DayInfoPanelTest, TheBannerSlidesInPopsAndSlidesOut) {
    // The banner starts with the HUD, under the camera fade.
    EnterArena([](Dreadkin::GameState& state) { state.SetLevelNum(12); });
    StepFrames(1);
    ASSERT_TRUE(Hud().UiInited());
    DayInfoPanel& banner = *Hud().dayInfoPanel;
    EXPECT_TRUE(banner.GetVisible());
    EXPECT_EQ(TextureRect(banner.numberImg[0]), (Rect{59, 198, 59, 76})) << "the level number's tens";
    EXPECT_EQ(TextureRect(banner.numberImg[1]), (Rect{118, 198, 59, 76}));
    // The word is the "Buttons" atlas's picture.
    EXPECT_EQ(TextureRect(banner.dayImg), (Rect{264, 232, 210, 108}));

    const float start = banner.aniStartTime;
    EXPECT_FLOAT_EQ(start, Now());
    // The figures fit parts that come in at 2000 a second and stop at their places: the word at
    // 300 after 0.5 s, the digits at 480 after 1 s and 539 after 1.5 s. At 0.25 s the word has 500
    // still to go, hence 800. All three leave to 1000 left of their places, as 300 - 1000 = -700.
    struct Moment {
        float t;
        float wordX;
        Vec2 wordSize;
        float digit0X;
        Vec2 digit0Size;
        float digit1X;
    };
    const Moment moments[] = {
        {0.25f, 800, {210, 108}, 1980, {59, 76}, 3039},        // all on their way in from the right
        {0.55f, 300, {262.5f, 135}, 1380, {59, 76}, 2439},     // the word has landed and grown by a quarter
        {1.05f, 300, {262.5f, 135}, 480, {73.75f, 95}, 1439},  // so has the first digit; the word keeps its
                                                               // last size
        {1.65f, 300, {262.5f, 135}, 480, {73.75f, 95}, 539},
        {4.5f, -700, {262.5f, 135}, -520, {73.75f, 95}, -461},   // all sliding out to the left
        {16.0f, -700, {262.5f, 135}, -520, {73.75f, 95}, -461},  // done after 15 s
    };
    for (const Moment& m : moments) {
        AdvanceTo(start + m.t);
        // At 2000 a second 0.05 is 25 microseconds of travel, so the clock must stand at the
        // moment itself, not a frame near it.
        EXPECT_NEAR(banner.dayImg.GetRect().x, m.wordX, 0.05f) << m.t;
        EXPECT_NEAR(Size(banner.dayImg).x, m.wordSize.x, 0.05f) << m.t;
        EXPECT_NEAR(Size(banner.dayImg).y, m.wordSize.y, 0.05f) << m.t;
        EXPECT_NEAR(banner.numberImg[0].GetRect().x, m.digit0X, 0.05f) << m.t;
        EXPECT_NEAR(Size(banner.numberImg[0]).x, m.digit0Size.x, 0.05f) << m.t;
        EXPECT_NEAR(Size(banner.numberImg[0]).y, m.digit0Size.y, 0.05f) << m.t;
        EXPECT_NEAR(banner.numberImg[1].GetRect().x, m.digit1X, 0.05f) << m.t;
        EXPECT_FLOAT_EQ(banner.dayImg.GetRect().y, 286.0f) << m.t;
    }
}

}  // namespace
