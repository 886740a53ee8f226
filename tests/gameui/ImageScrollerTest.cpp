/*
 * Checks a scrolling icon chooser frame by frame: where its icons lie, how large they are, in what
 * order they are drawn and which commands reach its parent. Touches move the list at once, while
 * coasting, snapping and the long press need frames, in which the clock moves before the scroller
 * draws. Position and speed are read through a probe subclass, commands and drawn sprites through
 * the recording parent. The fixture owns the icons and the scroller points at them, so a scroller
 * must be cleared or gone before its icons are replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "gameui/UIImageScroller.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/UIImage.hpp"

namespace {
using engine::TouchPhase;
using ui_test::RecordingContainer;
using ui_test::Touch;

// Reads the scroll state that the widget keeps to itself.
class ScrollerProbe : public UIImageScroller {
public:
    using UIImageScroller::UIImageScroller;
    // The place of icon 0 along the scroll axis, before far icons are stacked. In a vertical list
    // icon i lies at this minus i spacings, so selecting a later icon raises it; in a horizontal
    // list it is plus i spacings, and selecting lowers it.
    float Pos() const { return m_ScrollerPos; }
    // Not in pixels per second: one unit moves the list 100 pixels a second, which is 3.125 pixels
    // in a frame of 1/32 s.
    engine::Vec2 Velocity() const { return m_Velocity; }
    std::size_t OverlayImages() const { return m_overlayImageList.size(); }
    std::size_t MaskImages() const { return m_MaskList.size(); }
    // Overlays and masks have the same index as their icon. The index is not checked, so the icon
    // must exist.
    UIImage& Overlay(int i) { return *m_overlayImageList[static_cast<std::size_t>(i)]; }
    UIImage& Mask(int i) { return *m_MaskList[static_cast<std::size_t>(i)]; }
    UIImage& CenterFrame() { return m_CenterFrameImage; }
};

// Commands the scroller sent, oldest first.
std::vector<UIControlEvent> Commands(const RecordingContainer& parent, int command) {
    // The matches are copies, so they stay valid when a test clears the parent's events.
    std::vector<UIControlEvent> found;
    for (const UIControlEvent& e : parent.events)
        if (e.command == command) found.push_back(e);
    return found;
}

// The vertical chooser of the screens: 100 x 100 icons every 120 pixels in a window (0, 0, 200, 400),
// whose centre slot starts at y 150.
class ImageScrollerTest : public ui_test::UiFixture {
protected:
    static constexpr engine::Rect kWindow{0, 0, 200, 400};

    void SetUp() override {
        UiFixture::SetUp();
        atlas = MakeMaterial("Icons");
    }

    // At rest icon 0 lies at (400 - 100) / 2 = 150. An icon is selected while it is within half a
    // spacing of that place, so the spacing also sets how far a test can drag before the selection
    // changes.
    std::unique_ptr<ScrollerProbe> MakeVertical(int icons, float spacing = 120) {
        auto scroller = std::make_unique<ScrollerProbe>(kWindow, kWindow, 1, engine::Vec2{100, 100},
                                                        ScrollerDir::Vertical, true);
        scroller->SetImageSpacing({spacing, spacing});
        Fill(*scroller, icons);
        return scroller;
    }

    void Fill(ScrollerProbe& scroller, int icons) {
        // This destroys the icons of the fill before. A scroller that still points at them must
        // have been cleared or destroyed by now, as the tests that fill twice make sure.
        images.clear();
        for (int i = 0; i < icons; ++i) {
            images.push_back(std::make_unique<UIImage>());
            images.back()->SetTexture(atlas, {0, 0, 100, 100});
            scroller.Add(images.back().get());
        }
        scroller.EnableScroll();
        scroller.SetParent(&parent);
        scroller.Show();
    }

    // One frame of `dt` seconds: the clock moves, then the scroller draws as the manager would.
    void Frame(UIImageScroller& scroller, float dt = 1.0f / 32.0f) {
        // The step has to come before Draw, which would otherwise find no time passed. The default
        // of 1/32 s is exact in binary, so the positions in the tables can be written out in full.
        // Sprites are cleared for each frame but events are not: a test that wants one frame's
        // events clears them itself.
        runtime->Step(dt);
        parent.sprites.clear();
        scroller.Draw();
    }

    void Feed(UIImageScroller& scroller, TouchPhase phase, float x, float y) {
        scroller.HandleInput(Touch(phase, x, y));
    }

    // A finger down on the first point that moves through the others and, when `lift`, lifts on the last.
    void Stroke(UIImageScroller& scroller, std::initializer_list<engine::Vec2> points, bool lift) {
        // There must be at least one point, since the first is read without a check. No frame runs
        // between the touches, so the list moves by the finger's distance alone.
        const engine::Vec2* p = points.begin();
        Feed(scroller, TouchPhase::Began, p->x, p->y);
        for (++p; p != points.end(); ++p)
            Feed(scroller, TouchPhase::Moved, p->x, p->y);
        const engine::Vec2& last = *(points.end() - 1);
        if (lift) Feed(scroller, TouchPhase::Ended, last.x, last.y);
    }

    engine::Material* atlas = nullptr;
    RecordingContainer parent;
    std::vector<std::unique_ptr<UIImage>> images;
};

// With icon 3 selected the position is 150 + 3 x 120 = 510, so icon 2 lies at 510 - 240 = 270 and
// icon 4 at 30. The scale falls by 0.3 for each spacing from the centre: 0.7 at 120 pixels and
// 0.55 at 180, where it stays for the stacked icons.
TEST_F(ImageScrollerTest, SelectionPlacesAndScalesTheIconsAroundTheCentre) {
    auto scroller = MakeVertical(6);
    scroller->AddOverlay(atlas, {100, 0, 40, 20});
    scroller->SetOverlay(2, 0);
    scroller->SetMaskImage(atlas, {0, 100, 100, 100});
    EXPECT_FLOAT_EQ(scroller->Pos(), 150);
    EXPECT_EQ(scroller->GetCenterRect(), (engine::Rect{50, 150, 100, 100}));

    scroller->SetSelection(3);
    EXPECT_FLOAT_EQ(scroller->Pos(), 510);
    EXPECT_EQ(scroller->GetSelection(), 3);
    Frame(*scroller);
    // Neither the frame nor SetSelection sends a command: the parent hears of a selection when
    // scrolling changes it, not when code sets it.
    EXPECT_FLOAT_EQ(scroller->Pos(), 510);
    EXPECT_TRUE(parent.events.empty());

    struct Row {
        int icon;
        float y, scale;
    };
    // Icons further than 1.5 spacings from the centre stack at 150 +- 180.
    const Row rows[] = {{0, 330, 0.55f}, {1, 330, 0.55f}, {2, 270, 0.7f},
                        {3, 150, 1.0f},  {4, 30, 0.7f},   {5, -30, 0.55f}};
    for (const Row& row : rows) {
        SCOPED_TRACE("icon " + std::to_string(row.icon));
        UIImage& icon = *images[static_cast<std::size_t>(row.icon)];
        const engine::Rect expected{50, row.y, 100, 100};
        EXPECT_EQ(icon.GetRect(), expected);
        EXPECT_FLOAT_EQ(icon.GetSprite(0)->GetSize().x, 100 * row.scale);
        EXPECT_FLOAT_EQ(icon.GetSprite(0)->GetSize().y, 100 * row.scale);
        EXPECT_EQ(scroller->Mask(row.icon).GetRect(), expected);
        EXPECT_FLOAT_EQ(scroller->Mask(row.icon).GetSprite(0)->GetSize().x, 100 * row.scale);
        EXPECT_EQ(scroller->Overlay(row.icon).GetRect(), expected);
        EXPECT_TRUE(icon.GetClip());
        EXPECT_EQ(icon.GetClipRect(), kWindow);
    }
    // The overlay scales the size of overlay texture 0 (40 x 20).
    EXPECT_FLOAT_EQ(scroller->Overlay(2).GetSprite(0)->GetSize().x, 28);
    EXPECT_FLOAT_EQ(scroller->Overlay(2).GetSprite(0)->GetSize().y, 14);

    // Nearer icons over farther ones, the centre frame under the selected icon, which has no mask.
    std::vector<UISprite*> order;
    auto icon = [&](int i) { order.push_back(images[static_cast<std::size_t>(i)]->GetSprite(0)); };
    auto mask = [&](int i) { order.push_back(scroller->Mask(i).GetSprite(0)); };
    // Drawing goes from both ends towards the selection. Just icon 2 was given an overlay, which
    // is drawn between the icon and its mask.
    for (int i : {0, 1, 2}) {
        icon(i);
        if (i == 2) order.push_back(scroller->Overlay(2).GetSprite(0));
        mask(i);
    }
    for (int i : {5, 4}) {
        icon(i);
        mask(i);
    }
    order.push_back(scroller->CenterFrame().GetSprite(0));
    icon(3);
    EXPECT_EQ(parent.sprites, order);

    // While the finger is on, the centre frame lies under everything.
    Stroke(*scroller, {{100, 200}, {100, 203}}, false);
    Frame(*scroller);
    ASSERT_FALSE(parent.sprites.empty());
    EXPECT_EQ(parent.sprites.front(), scroller->CenterFrame().GetSprite(0));
    EXPECT_EQ(std::count(parent.sprites.begin(), parent.sprites.end(), scroller->CenterFrame().GetSprite(0)),
              1);
    EXPECT_EQ(parent.sprites.back(), images[3]->GetSprite(0));
}

TEST_F(ImageScrollerTest, SetCenterFrameTextureCentresTheFrameInTheWindow) {
    auto scroller = MakeVertical(3);
    scroller->SetCenterFrameTexture(atlas, {0, 0, 120, 110});
    // Centred in the 200 x 400 window: (200 - 120) / 2 = 40 and (400 - 110) / 2 = 145.
    EXPECT_EQ(scroller->CenterFrame().GetRect(), (engine::Rect{40, 145, 120, 110}));
    EXPECT_FLOAT_EQ(scroller->CenterFrame().GetSprite(0)->GetSize().x, 120);
}

TEST_F(ImageScrollerTest, AFlickCoastsSlowsSnapsAndSelectsOnTheWay) {
    auto scroller = MakeVertical(10);
    // Two moves up, the last of 80 pixels; the selection follows the finger.
    Stroke(*scroller, {{100, 100}, {100, 120}, {100, 200}}, false);
    Frame(*scroller);
    // Both moves count: 150 + 20 + 80. Icon 1 is then 20 pixels from the centre and icon 0 is 100
    // away, so icon 1 is selected.
    EXPECT_FLOAT_EQ(scroller->Pos(), 250);
    ASSERT_EQ(Commands(parent, UIImageScroller::ScrollSelect).size(), 1u);
    EXPECT_EQ(scroller->GetSelection(), 1);
    Feed(*scroller, TouchPhase::Ended, 100, 200);
    // The release takes the last move as its speed, but no more than 30: here 80 pixels give 30,
    // while the slow release in the next test keeps its 2.
    EXPECT_FLOAT_EQ(scroller->Velocity().y, 30);
    parent.events.clear();

    struct Row {
        float speed, pos;
        int selection, sent;  // sent: the ScrollSelect of this frame, -1 for none
    };
    // Frames of 1/32 s: the speed drops 1.875 a frame and moves the list by 3.125 times itself. At 3.75
    // it is down to the glide and the centre icon stops it; the snap then runs at 31.25 a frame and
    // takes the last 11.5 pixels at once.
    const Row rows[] = {
        {28.125f, 337.890625f, 2, 2},
        {26.25f, 419.921875f, 2, -1},
        {24.375f, 496.09375f, 3, 3},
        {22.5f, 566.40625f, 3, -1},
        {20.625f, 630.859375f, 4, 4},
        {18.75f, 689.453125f, 4, -1},
        {16.875f, 742.1875f, 5, 5},
        {15, 789.0625f, 5, -1},
        {13.125f, 830.078125f, 6, 6},
        {11.25f, 865.234375f, 6, -1},
        {9.375f, 894.53125f, 6, -1},
        {7.5f, 917.96875f, 6, -1},
        {5.625f, 935.546875f, 7, 7},
        {0, 978.515625f, 7, -1},
        {0, 990, 7, -1},
        {0, 990, 7, -1},
    };
    // Frame 1 slows 30 to 28.125 and moves 28.125 x 3.125 = 87.890625, from 250 to 337.890625. In
    // frame 14 three things happen at once: 3.75 x 3.125 = 11.71875 is added, the centre icon
    // stops the list, and a snap step of 31.25 brings it to 978.515625.
    for (std::size_t f = 0; f < std::size(rows); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        parent.events.clear();
        Frame(*scroller);
        EXPECT_FLOAT_EQ(scroller->Velocity().y, rows[f].speed);
        EXPECT_FLOAT_EQ(scroller->Pos(), rows[f].pos);
        EXPECT_EQ(scroller->GetSelection(), rows[f].selection);
        // A command is expected just in the frames where the selection changes, so coasting on
        // within one icon's range and the final snap are silent.
        auto sent = Commands(parent, UIImageScroller::ScrollSelect);
        if (rows[f].sent < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].control, scroller.get());
            EXPECT_FLOAT_EQ(sent[0].wparam, static_cast<float>(rows[f].sent));
            EXPECT_FLOAT_EQ(sent[0].lparam, 0);
        }
    }
    EXPECT_EQ(images[7]->GetRect(), (engine::Rect{50, 150, 100, 100}));
}

TEST_F(ImageScrollerTest, ASlowReleaseGlidesAtTheMinimumUntilTheCentreStopsIt) {
    auto scroller = MakeVertical(10);
    Stroke(*scroller, {{100, 100}, {100, 130}, {100, 132}}, true);
    EXPECT_FLOAT_EQ(scroller->Velocity().y, 2);
    // The speed is raised to 5 and moves the list 15.625 pixels; icon 0 at the centre then stops it and
    // the list snaps back down.
    Frame(*scroller);
    // The stroke left the list at 150 + 32 = 182. The glide takes it to 197.625 and the snap step
    // in the same frame back by 31.25, to 166.375. Icon 0 stays within 60 pixels of the centre
    // throughout, so no command is sent.
    EXPECT_FLOAT_EQ(scroller->Velocity().y, 0);
    EXPECT_FLOAT_EQ(scroller->Pos(), 166.375f);
    Frame(*scroller);
    EXPECT_FLOAT_EQ(scroller->Pos(), 150);
    EXPECT_TRUE(parent.events.empty());
}

// The offset of -21 shows the limit: 21 pixels still get a full step, which overshoots from 369 to
// 400.25, and the next frame jumps back to 390. At exactly 20 the jump comes at once.
TEST_F(ImageScrollerTest, ASnapRunsAtAThousandPixelsASecondThenJumpsTheLastTwenty) {
    struct Row {
        float offset;  // from the resting place of icon 1, at 390
        std::vector<float> positions;
    };
    // Frames of 1/32 s: 31.25 pixels each while more than 20 pixels away.
    const Row rows[] = {
        {-100, {321.25f, 352.5f, 383.75f, 390}},
        {100, {458.75f, 427.5f, 396.25f, 390}},
        {-21, {400.25f, 390}},
        {-20, {390}},
        {5, {390}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("offset " + std::to_string(row.offset));
        // Spacing 240: a window of 120 either side, so icon 1 stays selected 100 pixels away.
        auto scroller = MakeVertical(4, 240);
        scroller->SetSelection(1);
        // Drag along the list, then a last sideways nudge so that the list is let go without speed.
        Stroke(*scroller, {{100, 200}, {100, 200 + row.offset}, {101, 200 + row.offset}}, true);
        EXPECT_FLOAT_EQ(scroller->Pos(), 390 + row.offset);
        for (float expected : row.positions) {
            Frame(*scroller);
            EXPECT_FLOAT_EQ(scroller->Pos(), expected);
        }
        // One more frame shows that the list stays put once it has arrived.
        Frame(*scroller);
        EXPECT_FLOAT_EQ(scroller->Pos(), 390);
        EXPECT_EQ(scroller->GetSelection(), 1);
    }
}

// The press must last more than a second: four frames of 0.25 s are not enough and the fifth picks
// the icon up. A move of 3 pixels calls it off, and lifting starts the count again, so three
// frames, a new press and five more give frame 8. The centre slot spans y 150 to 250, which leaves
// a press at 260 outside.
TEST_F(ImageScrollerTest, ALongPressOnTheCentreIconPicksItUpOnce) {
    struct Beat {
        char kind;  // 'B' began, 'M' moved, 'E' ended, 'F' a frame of 0.25 s
        float x = 100, y = 200;
    };
    struct Case {
        std::string name;
        bool longPress;
        std::vector<Beat> beats;
        int pickedAtFrame;  // 1-based; 0 for never
    };
    const Case cases[] = {
        {"held still", true, {{'B'}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}}, 5},
        {"moved before a second",
         true,
         {{'B'}, {'F'}, {'F'}, {'M', 100, 203}, {'F'}, {'F'}, {'F'}, {'F'}},
         0},
        {"pressed outside the centre slot", true, {{'B', 100, 260}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}}, 0},
        {"lifted and pressed again",
         true,
         {{'B'}, {'F'}, {'F'}, {'F'}, {'E'}, {'B'}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}},
         8},
        {"picking up not allowed", false, {{'B'}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}, {'F'}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.events.clear();
        auto scroller = MakeVertical(5);
        scroller->SetSelection(2);
        if (c.longPress) scroller->EnableLongPress();
        int frame = 0, pickedAt = 0;
        for (const Beat& beat : c.beats) {
            if (beat.kind == 'F') {
                Frame(*scroller, 0.25f);
                ++frame;
                // Notes the first frame that has the command. The count after the loop then shows
                // that holding on does not send it again.
                if (!pickedAt && !Commands(parent, UIImageScroller::PressSelect).empty()) pickedAt = frame;
            } else {
                TouchPhase phase = beat.kind == 'B'   ? TouchPhase::Began
                                   : beat.kind == 'M' ? TouchPhase::Moved
                                                      : TouchPhase::Ended;
                Feed(*scroller, phase, beat.x, beat.y);
            }
        }
        EXPECT_EQ(pickedAt, c.pickedAtFrame);
        auto picked = Commands(parent, UIImageScroller::PressSelect);
        ASSERT_EQ(picked.size(), c.pickedAtFrame ? 1u : 0u);
        if (!picked.empty()) {
            EXPECT_FLOAT_EQ(picked[0].wparam, 2);
        }
    }
}

// Two conditions must hold: the pull is longer than 10 pixels times R, and it goes further
// sideways than along the list. (8, 7) is 10.6 long and mostly sideways, so it picks up although x
// alone is under 10; (7, 8) is as long but scrolls. With R at 0.5 the limit is 5, which 6 passes
// and 5 does not.
TEST_F(ImageScrollerTest, ASidewaysPullBeyondTenScaledDesignPixelsPicksTheIconUp) {
    struct Case {
        float resolution;
        engine::Vec2 pull;  // from the press at (100, 200), reached in two moves
        bool picked;
    };
    const Case cases[] = {
        {1.0f, {11, 0}, true}, {1.0f, {10, 0}, false}, {1.0f, {-11, 0}, true}, {1.0f, {8, 7}, true},
        {1.0f, {7, 8}, false}, {1.0f, {0, 15}, false}, {0.5f, {6, 0}, true},   {0.5f, {5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("R " + std::to_string(c.resolution) + " pull " + std::to_string(c.pull.x) + ", " +
                     std::to_string(c.pull.y));
        ResolutionConstant::R = c.resolution;
        parent.events.clear();
        auto scroller = MakeVertical(5);
        scroller->SetSelection(3);
        scroller->EnableLongPress();
        // No frame runs here, so the pick-up comes from the touch itself and not from the long
        // press.
        Stroke(*scroller,
               {{100, 200}, {100 + c.pull.x * 0.5f, 200 + c.pull.y * 0.5f}, {100 + c.pull.x, 200 + c.pull.y}},
               false);
        auto picked = Commands(parent, UIImageScroller::PressSelect);
        ASSERT_EQ(picked.size(), c.picked ? 1u : 0u);
        if (c.picked) {
            EXPECT_FLOAT_EQ(picked[0].wparam, 3);
        }
        // Pulling mostly along the list scrolls it.
        EXPECT_FLOAT_EQ(scroller->Pos(), 510 + c.pull.y);
    }
}

TEST_F(ImageScrollerTest, APickedUpIconFollowsTheFingerWithoutScrolling) {
    auto scroller = MakeVertical(5);
    scroller->EnableLongPress();
    // The second move makes the pull 12 pixels, over the limit of 10. It sends PressSelect but no
    // DragMove, which is why a single DragMove is expected after the next move.
    Stroke(*scroller, {{100, 200}, {106, 200}, {112, 200}}, false);
    ASSERT_EQ(Commands(parent, UIImageScroller::PressSelect).size(), 1u);
    Feed(*scroller, TouchPhase::Moved, 300, 500);
    auto moves = Commands(parent, UIImageScroller::DragMove);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].wparam, 300);
    EXPECT_FLOAT_EQ(moves[0].lparam, 500);
    // The finger went 300 pixels along the list after the pick-up, yet the position has not
    // changed: from then on moves go to the parent and not to the scrolling.
    EXPECT_FLOAT_EQ(scroller->Pos(), 150);

    Feed(*scroller, TouchPhase::Ended, 300, 500);
    auto ends = Commands(parent, UIImageScroller::PressEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FLOAT_EQ(ends[0].wparam, 300);
    EXPECT_FLOAT_EQ(ends[0].lparam, 500);
    // Put down: the next pull picks up again.
    Stroke(*scroller, {{100, 200}, {106, 200}, {112, 200}}, false);
    EXPECT_EQ(Commands(parent, UIImageScroller::PressSelect).size(), 2u);
    for (const UIControlEvent& e : parent.events)
        EXPECT_EQ(e.control, scroller.get());
}

TEST_F(ImageScrollerTest, IconTapsReachNoOneAndOnlyTheFourCommandsLeave) {
    auto scroller = MakeVertical(5);
    // The frame puts the icons in their places; the check below needs icon 0 to be under the
    // finger, or the tap would prove nothing.
    Frame(*scroller);
    // On icon 0, which a plain panel would report as a click.
    ASSERT_TRUE(images[0]->PtInRect({100, 200}));
    Feed(*scroller, TouchPhase::Began, 100, 200);
    Feed(*scroller, TouchPhase::Ended, 100, 200);
    Frame(*scroller);
    EXPECT_TRUE(parent.events.empty());
}

// The icons rest at x (400 - 100) / 2 = 150 and, unlike in the vertical list, are not stacked:
// icon 4 lies a full two spacings away at 390. Selecting icon 2 gives 150 - 240 = -90.
TEST_F(ImageScrollerTest, AHorizontalScrollerRestsAndCoastsByWholePixels) {
    const engine::Rect window{0, 0, 400, 200};
    ScrollerProbe scroller(window, window, 1, {100, 100}, ScrollerDir::Horizontal, false);
    scroller.SetImageSpacing({120, 120});
    scroller.AddOverlay(atlas, {100, 0, 40, 20});
    Fill(scroller, 5);
    for (int i = 0; i < 5; ++i)
        scroller.SetOverlay(i, 0);
    EXPECT_FLOAT_EQ(scroller.Pos(), 150);
    scroller.SetSelection(2);
    EXPECT_FLOAT_EQ(scroller.Pos(), -90);
    // Many frames, since a small drift in each would show up as a moved list or a command.
    for (int f = 0; f < 30; ++f)
        Frame(scroller);
    EXPECT_FLOAT_EQ(scroller.Pos(), -90);
    EXPECT_EQ(scroller.GetSelection(), 2);
    EXPECT_TRUE(parent.events.empty());

    struct Row {
        int icon;
        float x, scale;
    };
    // Full size at the centre, 0.7 elsewhere; the overlay follows the size of overlay texture 0.
    const Row rows[] = {{0, -90, 0.7f}, {1, 30, 0.7f}, {2, 150, 1.0f}, {3, 270, 0.7f}, {4, 390, 0.7f}};
    for (const Row& row : rows) {
        SCOPED_TRACE("icon " + std::to_string(row.icon));
        UIImage& icon = *images[static_cast<std::size_t>(row.icon)];
        EXPECT_EQ(icon.GetRect(), (engine::Rect{row.x, 50, 100, 100}));
        EXPECT_FLOAT_EQ(icon.GetSprite(0)->GetSize().x, 100 * row.scale);
        EXPECT_FLOAT_EQ(scroller.Overlay(row.icon).GetSprite(0)->GetSize().x, 40 * row.scale);
        EXPECT_EQ(scroller.Mask(row.icon).GetRect(), icon.GetRect());
    }

    // Dragging left brings the next icon to the centre.
    Stroke(scroller, {{200, 100}, {80, 100}}, false);
    Frame(scroller);
    // The drag of -120 takes the position from -90 to -210, which is the resting place of icon 3.
    EXPECT_EQ(scroller.GetSelection(), 3);
    ASSERT_EQ(Commands(parent, UIImageScroller::ScrollSelect).size(), 1u);

    // Let go: it coasts by whole pixels (28.125 x 3.125 = 87.9 moves 87) and stops at the last icon.
    Feed(scroller, TouchPhase::Ended, 80, 100);
    EXPECT_FLOAT_EQ(scroller.Velocity().x, -30);
    Frame(scroller);
    // -210 - 87 = -297, which is 33 pixels from icon 4's resting place at -330, so icon 4 is
    // selected.
    EXPECT_FLOAT_EQ(scroller.Pos(), -297);
    EXPECT_EQ(scroller.GetSelection(), 4);
    Frame(scroller);
    // The remaining speed would carry the list some 80 pixels further, well past -330, but the end
    // of the list holds it there.
    EXPECT_FLOAT_EQ(scroller.Pos(), -330);
}

TEST_F(ImageScrollerTest, ClearAndRefillKeepOneOverlayAndMaskPerChild) {
    auto scroller = MakeVertical(3);
    scroller->AddOverlay(atlas, {100, 0, 40, 20});
    // Three icons make four controls, and overlays and masks are counted by control. GetIconCount
    // leaves the extra one out.
    EXPECT_EQ(scroller->GetControls().size(), 4u);
    EXPECT_EQ(scroller->OverlayImages(), 4u);
    EXPECT_EQ(scroller->MaskImages(), 4u);
    EXPECT_EQ(scroller->GetIconCount(), 3);
    scroller->SetSelection(2);

    scroller->Clear();
    EXPECT_TRUE(scroller->GetControls().empty());
    EXPECT_EQ(scroller->OverlayImages(), 0u);
    EXPECT_EQ(scroller->MaskImages(), 0u);
    // Clear drops the overlay textures along with the icons, so AddOverlay has to be called again
    // before SetOverlay can show one.
    EXPECT_EQ(scroller->GetOverlayCount(), 0);
    EXPECT_EQ(scroller->GetSelection(), 0);

    // Empty: nothing to select or draw, and scrolling stays put.
    scroller->SetSelection(1);
    EXPECT_EQ(scroller->GetSelection(), 0);
    Feed(*scroller, TouchPhase::Began, 100, 200);
    Frame(*scroller);
    EXPECT_TRUE(parent.sprites.empty());
    // With no icon to act on, even -1 is logged and ignored. Once the icon exists, -1 is the value
    // that hides its overlay, as shown further down.
    scroller->SetOverlay(0, -1);
    EXPECT_EQ(CountLog("UIImageScroller: no overlay -1 for icon 0"), 1);

    Fill(*scroller, 3);
    scroller->AddOverlay(atlas, {100, 0, 40, 20});
    EXPECT_EQ(scroller->GetControls().size(), 4u);
    EXPECT_EQ(scroller->OverlayImages(), 4u);
    EXPECT_EQ(scroller->MaskImages(), 4u);
    scroller->SetOverlay(1, 0);
    EXPECT_TRUE(scroller->Overlay(1).GetVisible());
    scroller->SetOverlay(1, -1);
    EXPECT_FALSE(scroller->Overlay(1).GetVisible());
    // The limit is the number of icons and not of controls: index 3 is refused although there are
    // four controls. A refused index leaves the selection as it was.
    scroller->SetSelection(3);
    EXPECT_EQ(scroller->GetSelection(), 0);
    scroller->SetSelection(-1);
    EXPECT_EQ(scroller->GetSelection(), 0);
    scroller->SetSelection(2);
    EXPECT_EQ(scroller->GetSelection(), 2);
    Frame(*scroller);
    EXPECT_EQ(images[2]->GetRect(), (engine::Rect{50, 150, 100, 100}));
}

TEST_F(ImageScrollerTest, AnEmptyOrSingleIconListHoldsStill) {
    auto empty = MakeVertical(0);
    Stroke(*empty, {{100, 200}, {100, 260}, {100, 320}}, false);
    Frame(*empty);
    // The finger moved 120 pixels, but without icons there is nowhere to scroll to, and not even
    // the centre frame is drawn.
    EXPECT_FLOAT_EQ(empty->Pos(), 150);
    EXPECT_TRUE(parent.sprites.empty());
    Feed(*empty, TouchPhase::Ended, 100, 320);
    Frame(*empty);
    EXPECT_FLOAT_EQ(empty->Pos(), 150);

    auto single = MakeVertical(1);
    Stroke(*single, {{100, 200}, {100, 140}}, true);
    Frame(*single);
    // The drag of 60 pixels is undone in one frame, where a snap would need at least two. With a
    // single icon both ends of the list are at 150, so the list cannot rest or coast elsewhere.
    EXPECT_FLOAT_EQ(single->Pos(), 150);
    // The centre frame and the icon.
    EXPECT_EQ(parent.sprites.size(), 2u);
}

}  // namespace
