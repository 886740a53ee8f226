/*
 * Feeds synthetic touches and stepped game time to panels, text buttons and image controls, then
 * checks which events and sprites come out. The fixture hangs a shown panel with one 100 x 100
 * button under a recording parent, which stands at the end of both paths: unhandled events climb
 * to it and drawn sprites queue in it. Both records accumulate within a test, so counts include
 * earlier taps and draws unless the test clears them. The time-based tests step the runtime before
 * drawing, since the result depends on the clock at the draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "gameui/UIAnimatedImage.hpp"
#include "gameui/UIColoredButton.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "gameui/UITextImage.hpp"
#include "gameui/UITextSelectButton.hpp"
#include "uikit/UIClickButton.hpp"

namespace {
using engine::TouchPhase;
using ui_test::RecordingContainer;
using ui_test::Touch;

// Stores zeros in place of the two float arguments, so tests can compare only the control and the
// command.
struct RecordingHandler : UIHandler {
    void HandleEvent(UIControl* control, int command, float, float) override {
        events.push_back({control, command, 0, 0});
    }
    std::vector<UIControlEvent> events;
};

// Both phases use the same point with no move between them, which is what the buttons here count
// as a click.
void Tap(UIControl& control, float x, float y) {
    control.HandleInput(Touch(TouchPhase::Began, x, y));
    control.HandleInput(Touch(TouchPhase::Ended, x, y));
}

class PanelTest : public ui_test::UiFixture {
protected:
    // Show() is needed because a new panel starts hidden and disabled. The button covers 0 to 100
    // on both axes, so a tap at (50, 50) lands on it.
    void SetUp() override {
        UiFixture::SetUp();
        panel.SetParent(&parent);
        button.SetRect({0, 0, 100, 100});
        button.SetTexture(UIButtonBase::Normal, MakeMaterial("A"), {0, 0, 10, 10});
        panel.Add(&button);
        panel.Show();
    }
    RecordingContainer parent;
    UIPanel panel;
    UIClickButton button;
};

TEST_F(PanelTest, StartsHiddenAndDisabled) {
    UIPanel fresh;
    EXPECT_FALSE(fresh.GetVisible());
    EXPECT_FALSE(fresh.GetEnable());
    EXPECT_EQ(button.GetParent(), &panel);
}

TEST_F(PanelTest, EventsGoToTheHandlerOrToTheParentInThePanelsName) {
    Tap(panel, 50, 50);
    ASSERT_EQ(parent.events.size(), 1u);
    // The parent is told of the panel, not of the button inside it; a handler, below, gets the
    // button itself.
    EXPECT_EQ(parent.events[0].control, &panel);
    EXPECT_EQ(parent.events[0].command, UIClickButton::Click);

    RecordingHandler handler;
    panel.SetUIHandler(&handler);
    Tap(panel, 50, 50);
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0].control, &button);
    // Still one event: a handler takes the place of the parent instead of being told in addition
    // to it.
    EXPECT_EQ(parent.events.size(), 1u);

    // Neither handler nor parent: the click is dropped. No one hears of it and nothing is shown or hidden.
    UIPanel orphan;
    UIClickButton inner;
    inner.SetRect({0, 0, 100, 100});
    orphan.Add(&inner);
    // This panel was never shown, yet a direct HandleInput call still reaches its child. Skipping
    // disabled controls is up to the container that holds them.
    EXPECT_TRUE(orphan.HandleInput(Touch(TouchPhase::Began, 50, 50)));
    EXPECT_TRUE(orphan.HandleInput(Touch(TouchPhase::Ended, 50, 50)));
    EXPECT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(handler.events.size(), 1u);
    EXPECT_FALSE(orphan.GetVisible());
    EXPECT_TRUE(inner.GetVisible());
    EXPECT_TRUE(panel.GetVisible());
    // It was a click: the same tap with a handler reaches it.
    RecordingHandler late;
    orphan.SetUIHandler(&late);
    Tap(orphan, 50, 50);
    ASSERT_EQ(late.events.size(), 1u);
    EXPECT_EQ(late.events[0].control, &inner);
    EXPECT_EQ(late.events[0].command, UIClickButton::Click);
}

TEST_F(PanelTest, HiddenPanelsChildrenGetNeitherTouchesNorDrawing) {
    panel.Draw();
    EXPECT_EQ(parent.sprites.size(), 1u);
    panel.Hide();
    parent.sprites.clear();
    panel.Draw();
    EXPECT_TRUE(parent.sprites.empty());
    // The container skips a disabled panel, so its children see no touch.
    EXPECT_FALSE(panel.GetEnable());
    // Hiding the panel leaves the child's own flags alone, so they can't tell whether the child is
    // really on screen.
    EXPECT_TRUE(button.GetEnable());
    EXPECT_TRUE(button.GetVisible());
}

TEST_F(PanelTest, OffersTouchesLastChildFirstToEnabledChildrenOnly) {
    UIClickButton above;
    above.SetRect({0, 0, 100, 100});
    // Same rectangle as the fixture's button but added later, so it is asked first and takes the
    // touch; one tap gives one event, not two.
    panel.Add(&above);
    RecordingHandler handler;
    panel.SetUIHandler(&handler);
    Tap(panel, 50, 50);
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0].control, &above);
    // With the upper button disabled the same tap falls through to the one below, bringing the
    // total to two.
    above.SetEnable(false);
    Tap(panel, 50, 50);
    ASSERT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(handler.events[1].control, &button);
}

TEST_F(PanelTest, TextButtonLabelIsWhiteWhateverItWasGiven) {
    MakeTestFont("test");
    UITextButton textButton;
    textButton.SetRect({0, 0, 200, 50});
    textButton.SetParent(&parent);
    textButton.SetText("test", "GO", engine::Color::Black());
    EXPECT_EQ(textButton.GetLabel().GetAlignStyle(), UIText::center);
    EXPECT_EQ(textButton.GetLabel().GetClipRect(), (engine::Rect{0, 0, 200, 50}));
    textButton.Draw();
    // The button's Normal sprite has no picture but is queued; then G, O and the wrapped line's space.
    ASSERT_EQ(parent.sprites.size(), 4u);
    // Starts at 1 to skip the button's own sprite. The label was given black, so white here shows
    // that the passed colour is ignored.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(parent.sprites[i]->GetColor(), engine::Color::White());

    // The label's events come from the button itself; the text of a tap reaches the parent unchanged.
    Tap(textButton, 10, 10);
    ASSERT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(parent.events[0].control, &textButton);
}

TEST_F(PanelTest, TextImageAndTextSelectButtonDrawTheirLabels) {
    MakeTestFont("test");
    UITextImage image;
    image.SetRect({0, 0, 200, 50});
    image.SetParent(&parent);
    image.SetText("test", "A", {0, 1, 0, 1});
    image.Draw();
    // The image's own sprite, the letter A and the wrapped line's space; index 1 is therefore the
    // letter, which here keeps the colour it was given.
    ASSERT_EQ(parent.sprites.size(), 3u);
    EXPECT_EQ(parent.sprites[1]->GetColor(), (engine::Color{0, 1, 0, 1}));

    // Without this the image's three sprites would still be counted and index 1 would be its
    // letter.
    parent.sprites.clear();
    UITextSelectButton select;
    select.SetRect({0, 0, 200, 50});
    select.SetParent(&parent);
    select.SetText("test", "A", {0, 0, 1, 1});
    select.Set(true);
    select.Draw();
    ASSERT_EQ(parent.sprites.size(), 3u);
    EXPECT_EQ(parent.sprites[1]->GetColor(), (engine::Color{0, 0, 1, 1}));
}

// Only the Normal sprite's alpha pulses, back to 0 every 0.5 s; its red stays at 0.7 and the
// Pressed sprite stays opaque.
TEST_F(PanelTest, ColoredButtonPulsesWithTheClock) {
    UIColoredButton pulsing;
    pulsing.SetParent(&parent);
    pulsing.SetAnimatedColor({0.7f, 0, 0, 1});
    struct Case {
        float time, alpha;
    };
    // Each step is 0.25 s of game time.
    const Case cases[] = {{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, 1}, {1.0f, 0}};
    for (const Case& c : cases) {
        // The small margin keeps a rounding error in the clock from causing an extra step. For
        // 0.25 the clock starts at 0, steps once and stops; for 0 it doesn't step.
        while (runtime->clock().time() < c.time - 1e-4f)
            runtime->Step(0.25f);
        pulsing.Draw();
        EXPECT_NEAR(pulsing.GetSprite(UIButtonBase::Normal)->GetColor().a, c.alpha, 1e-4f) << c.time;
        EXPECT_FLOAT_EQ(pulsing.GetSprite(UIButtonBase::Normal)->GetColor().r, 0.7f);
        EXPECT_FLOAT_EQ(pulsing.GetSprite(UIButtonBase::Pressed)->GetColor().a, 1.0f);
    }
}

TEST_F(PanelTest, AnimatedImageCyclesItsFrames) {
    engine::Material* a = MakeMaterial("A");
    UIAnimatedImage animation;
    animation.SetParent(&parent);
    // The frames differ only in their x offset of 0, 10 or 20, so dividing the drawn x by 10 gives
    // back the frame index.
    for (int i = 0; i < 3; ++i)
        animation.AddAnimation(a, {i * 10.0f, 0, 10, 10}, {10, 10});
    animation.SetAnimationFrameRate(10);
    std::vector<int> shown;
    for (int frame = 0; frame < 16; ++frame) {
        runtime->Step(0.03f);
        animation.Draw();
        // The parent keeps the sprites of earlier draws, so the last one belongs to this draw.
        shown.push_back(static_cast<int>(parent.sprites.back()->GetTextureRect().x / 10));
    }
    EXPECT_FALSE(animation.GetEnable());
    // Drawn every 0.03 s: the frame changes at the fourth draw after a change (0.12 s > 0.1 s).
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}));
}

TEST_F(PanelTest, AnimatedImageWithoutFramesOrRateIsSafe) {
    UIAnimatedImage empty;
    empty.SetParent(&parent);
    empty.Draw();
    EXPECT_TRUE(parent.sprites.empty());

    UIAnimatedImage frozen;
    frozen.SetParent(&parent);
    frozen.AddAnimation(MakeMaterial("A"), {0, 0, 10, 10}, {10, 10});
    frozen.AddAnimation(MakeMaterial("B"), {10, 0, 10, 10}, {10, 10});
    frozen.SetAnimationFrameRate(0);
    // Ten steps make 5 s, and there is a second frame to move to, so staying on frame 0 shows that
    // a zero rate stops the animation.
    for (int frame = 0; frame < 10; ++frame) {
        runtime->Step(0.5f);
        frozen.Draw();
    }
    EXPECT_EQ(frozen.GetCurrentFrame(), 0);
}

}  // namespace
