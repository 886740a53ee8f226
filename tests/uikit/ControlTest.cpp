/*
 * Feeds touches to the buttons, image, block and move controls and checks three results: whether
 * HandleInput takes the touch, which events reach the parent, and what state the control ends in.
 * A RecordingContainer stands as parent and collects the events and drawn sprites in the order
 * they arrive. A step gives the phase, the position, the finger and the answer expected from
 * HandleInput. Controls remember the finger that went down, so the steps of a case depend on their
 * order, and the table-driven tests make a new control for each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "uikit/UIBlock.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIMove.hpp"
#include "uikit/UIPushButton.hpp"
#include "uikit/UISelectButton.hpp"

namespace {
using engine::TouchPhase;
using ui_test::RecordingContainer;
using ui_test::Touch;

using ui_test::B;
using ui_test::C;
using ui_test::E;
using ui_test::Feed;
using ui_test::M;
using ui_test::S;
using ui_test::Step;

// All controls below sit on (100, 100, 50, 40); (110, 110) is inside, (300, 300) outside.
constexpr engine::Rect kRect{100, 100, 50, 40};
// Used for x and y alike, so (kIn, kIn) is the inside point and (kOut, kOut) the outside one.
constexpr float kIn = 110, kOut = 300;

// The left and bottom edges count as inside, the right and top edges do not. The rectangle covers
// x from 100 up to but not including 150, and y from 100 up to but not including 140.
TEST(PtInRectTest, HalfOpenEdgesAndClip) {
    struct Case {
        engine::Vec2 point;
        bool clip;
        bool inside;
    };
    const Case cases[] = {
        {{100, 100}, false, true},                                    // left-bottom corner
        {{149.9f, 139.9f}, false, true}, {{150, 120}, false, false},  // right edge
        {{120, 140}, false, false},                                   // top edge
        {{99.9f, 120}, false, false},    {{120, 120}, true, true},    // inside both
        {{110, 120}, true, false},  // inside the rectangle, left of the clip
        {{120, 130}, true, false},  // on the clip's top edge
    };
    for (const Case& c : cases) {
        // A new control for each case, so a clip set for one cannot carry over to the next.
        UIControl control;
        control.SetRect(kRect);
        // The clip covers x from 115 to 215 and y from 100 to 130. (110, 120) is therefore in the
        // rectangle but left of the clip, and (120, 130) is on the clip's open top edge.
        if (c.clip) control.SetClip({115, 100, 100, 30});
        EXPECT_EQ(control.PtInRect(c.point), c.inside)
            << c.point.x << ", " << c.point.y << " clip " << c.clip;
    }
}

// A click needs the same finger to go down and lift inside. Once down, the finger stays captured:
// moves and a lift outside are still taken, and coming back inside presses the button again.
// Another finger is refused and leaves the button pressed.
TEST(ClickButtonTest, TouchRules) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
        UIButtonBase::State finalState;
    };
    const std::vector<Case> cases = {
        {"tap", {{B, kIn, kIn, 0, true}, {E, kIn, kIn, 0, true}}, 1, UIButtonBase::Normal},
        {"down outside", {{B, kOut, kOut, 0, false}, {E, kIn, kIn, 0, false}}, 0, UIButtonBase::Normal},
        {"dragged out and released outside",
         {{B, kIn, kIn, 0, true}, {M, kOut, kOut, 0, true}, {E, kOut, kOut, 0, true}},
         0,
         UIButtonBase::Normal},
        {"dragged out and back, held",
         {{B, kIn, kIn, 0, true}, {M, kOut, kOut, 0, true}, {M, kIn, kIn, 0, true}},
         0,
         UIButtonBase::Pressed},
        {"dragged out and back, released inside",
         {{B, kIn, kIn, 0, true}, {M, kOut, kOut, 0, true}, {M, kIn, kIn, 0, true}, {E, kIn, kIn, 0, true}},
         1,
         UIButtonBase::Normal},
        {"other finger ignored",
         {{B, kIn, kIn, 0, true}, {M, kOut, kOut, 1, false}, {E, kIn, kIn, 1, false}},
         0,
         UIButtonBase::Pressed},
        // A canceled touch keeps its finger: the later Ended of that finger still clicks.
        {"stationary and canceled keep the finger",
         {{B, kIn, kIn, 0, true}, {S, kIn, kIn, 0, true}, {C, kIn, kIn, 0, true}, {E, kIn, kIn, 0, true}},
         1,
         UIButtonBase::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the button, so it is destroyed after it and the parent pointer stays
        // valid for the button's whole life.
        RecordingContainer parent;
        UIClickButton button;
        button.SetParent(&parent);
        button.SetRect(kRect);
        Feed(button, c.steps);
        // The cast keeps the comparison between signed numbers, since clicks is an int.
        EXPECT_EQ(static_cast<int>(parent.events.size()), c.clicks);
        for (const auto& event : parent.events) {
            EXPECT_EQ(event.control, &button);
            EXPECT_EQ(event.command, UIClickButton::Click);
        }
        EXPECT_EQ(button.GetState(), c.finalState);
    }
}

TEST(SelectButtonTest, SelectsOnceUntilSetBack) {
    RecordingContainer parent;
    UISelectButton button;
    button.SetParent(&parent);
    button.SetRect(kRect);
    // Leaving the button on the way does not matter; the lift inside selects it.
    Feed(button, {{B, kIn, kIn, 0, true}, {M, kOut, kOut, 0, true}, {E, kIn, kIn, 0, true}});
    ASSERT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(parent.events[0].command, UISelectButton::Select);
    // Pressed outlasts the lift here, because it marks the selection and not a finger.
    EXPECT_EQ(button.GetState(), UIButtonBase::Pressed);
    // Selected: a second tap sends nothing.
    Feed(button, {{B, kIn, kIn, 0, true}, {E, kIn, kIn, 0, true}});
    EXPECT_EQ(parent.events.size(), 1u);
    // Released outside: nothing either.
    button.Set(false);
    // Set(false) has just cleared the selection, so this gesture could select again; lifting
    // outside keeps it from doing so.
    Feed(button, {{B, kIn, kIn, 0, true}, {E, kOut, kOut, 0, true}});
    EXPECT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(button.GetState(), UIButtonBase::Normal);
    // The missed release leaves nothing behind: the next full tap selects and brings the total to
    // 2.
    Feed(button, {{B, kIn, kIn, 0, true}, {E, kIn, kIn, 0, true}});
    EXPECT_EQ(parent.events.size(), 2u);
}

TEST(PushButtonTest, EachTapToggles) {
    RecordingContainer parent;
    UIPushButton button;
    button.SetParent(&parent);
    button.SetRect(kRect);
    const std::vector<Step> tap = {{B, kIn, kIn, 0, true}, {E, kIn, kIn, 0, true}};
    Feed(button, tap);
    EXPECT_TRUE(button.Get());
    // Lifting outside is no tap, so the button stays down and sends nothing. That is why three
    // gestures give two events below.
    Feed(button, {{B, kIn, kIn, 0, true}, {E, kOut, kOut, 0, true}});
    EXPECT_TRUE(button.Get());
    Feed(button, tap);
    EXPECT_FALSE(button.Get());
    ASSERT_EQ(parent.events.size(), 2u);
    EXPECT_EQ(parent.events[0].command, UIPushButton::Down);
    EXPECT_EQ(parent.events[1].command, UIPushButton::Up);
}

// The image does not take the touch when a finger goes down, but it remembers which finger did so
// last, even outside its rectangle. Only that finger's lift on the image clicks and is taken, and
// the click clears the memory.
TEST(ImageTest, ClicksWhenTheLastFingerDownLiftsOnIt) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"tap", {{B, kIn, kIn, 0, false}, {E, kIn, kIn, 0, true}}, 1},
        {"down outside, lifted on it",
         {{B, kOut, kOut, 0, false}, {M, kIn, kIn, 0, false}, {E, kIn, kIn, 0, true}},
         1},
        {"lifted outside", {{B, kIn, kIn, 0, false}, {E, kOut, kOut, 0, false}}, 0},
        {"a later finger replaces the first",
         {{B, kIn, kIn, 0, false}, {B, kOut, kOut, 1, false}, {E, kIn, kIn, 0, false}},
         0},
        {"forgotten after its click",
         {{B, kIn, kIn, 0, false}, {E, kIn, kIn, 0, true}, {E, kIn, kIn, 0, false}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingContainer parent;
        UIImage image;
        image.SetParent(&parent);
        image.SetRect(kRect);
        Feed(image, c.steps);
        EXPECT_EQ(static_cast<int>(parent.events.size()), c.clicks);
    }
}

// A block captures no finger: right after a touch inside is used up, the same phase outside is
// refused.
TEST(BlockTest, UsesUpEveryTouchInside) {
    UIBlock block;
    block.SetRect(kRect);
    for (TouchPhase phase : {B, M, S, E, C}) {
        EXPECT_TRUE(block.HandleInput(Touch(phase, kIn, kIn)));
        EXPECT_FALSE(block.HandleInput(Touch(phase, kOut, kOut)));
    }
}

// Moves are taken from the start but stay silent until the finger is past the threshold. The first
// Move then carries the whole distance from where the finger went down, and the next one carries
// its own step and is followed by a MovePos.
TEST(MoveTest, FirstMoveAfterTheThresholdThenMoveAndMovePos) {
    RecordingContainer parent;
    UIMove move;
    move.SetParent(&parent);
    move.SetRect(kRect);
    // The finger moves along x alone. The zero threshold for y does not let the first moves
    // through, because y does not change.
    move.SetMinX(10);
    move.SetMinY(0);
    // Began is sent but leaves the touch to the controls below.
    EXPECT_FALSE(move.HandleInput(Touch(B, 110, 110)));
    // The offsets from the start are 3, 6, 9, 12 and 15. The first three are below 10, the fourth
    // sends Move 12, and the fifth sends Move 3 and MovePos (125, 110).
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(move.HandleInput(Touch(M, 110.0f + 3 * i, 110)));
    EXPECT_FALSE(move.HandleInput(Touch(E, 125, 110)));

    // What the two numbers mean depends on the command: a distance for Move, a position for Begin,
    // MovePos and End.
    struct Expected {
        int command;
        float wparam, lparam;
    };
    const std::vector<Expected> expected = {
        {UIMove::Begin, 110, 110},
        // Nothing for the first three moves; the fourth is 12 from where the finger went down.
        {UIMove::Move, 12, 0},
        {UIMove::Move, 3, 0},
        {UIMove::MovePos, 125, 110},
        {UIMove::End, 125, 110},
    };
    // Stops here on a wrong count, since the loop would otherwise read past the recorded events.
    ASSERT_EQ(parent.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parent.events[i].command, expected[i].command) << i;
        EXPECT_FLOAT_EQ(parent.events[i].wparam, expected[i].wparam) << i;
        EXPECT_FLOAT_EQ(parent.events[i].lparam, expected[i].lparam) << i;
    }
}

TEST(ButtonDrawTest, StateSpritesAndHover) {
    RecordingContainer parent;
    UIClickButton button;
    button.SetParent(&parent);
    button.SetRect(kRect);
    button.SetHoverSprite(nullptr, {0, 0, 10, 10}, {5, 0});
    button.Draw();
    ASSERT_EQ(parent.sprites.size(), 1u);
    EXPECT_EQ(parent.sprites[0], button.GetSprite(UIButtonBase::Normal));
    // This is the centre of the rectangle: 100 + 50 / 2 and 100 + 40 / 2.
    EXPECT_EQ(parent.sprites[0]->GetPosition(), (engine::Vec2{125, 120}));

    // The container adds up the sprites of successive draws, so it is emptied before each new one.
    parent.sprites.clear();
    button.HandleInput(Touch(B, kIn, kIn));
    button.Draw();
    ASSERT_EQ(parent.sprites.size(), 2u);
    EXPECT_EQ(parent.sprites[0], button.GetSprite(UIButtonBase::Pressed));
    EXPECT_EQ(parent.sprites[1], button.GetHoverSprite());
    // The hover sprite is drawn after the state sprite, at the centre moved by its own offset: 125
    // + 5.
    EXPECT_EQ(parent.sprites[1]->GetPosition(), (engine::Vec2{130, 120}));

    parent.sprites.clear();
    // Disabling wins over the finger still held from above: the disabled sprite replaces the
    // pressed one and the hover sprite goes away.
    button.SetEnable(false);
    button.Draw();
    ASSERT_EQ(parent.sprites.size(), 1u);
    EXPECT_EQ(parent.sprites[0], button.GetSprite(UIButtonBase::Disabled));
}

}  // namespace
