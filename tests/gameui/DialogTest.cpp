#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "gameui/GameDialog.hpp"
#include "gameui/UIDialogEventHandler.hpp"
#include "gameui/UIResourceMgr.hpp"

namespace {
using engine::TouchPhase;
using ui_test::RecordingContainer;
using ui_test::Touch;

struct Answers : UIDialogEventHandler {
    void Yes() override { answers.push_back("Yes"); }
    void No() override { answers.push_back("No"); }
    std::vector<std::string> answers;
};

class DialogTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        MakeMaterial("Dialog", 1024, 512);
        MakeMaterial("Buttons", 512, 512);
        MakeTestFont("font2");
    }
    // A tap given to the dialog as its container would: Began then Ended at one point.
    void Tap(UIDialog& dialog, float x, float y, float endX = -1, float endY = -1) {
        dialog.HandleInput(Touch(TouchPhase::Began, x, y));
        dialog.HandleInput(Touch(TouchPhase::Ended, endX < 0 ? x : endX, endY < 0 ? y : endY));
    }
    RecordingContainer parent;
    Answers answers;
};

TEST_F(DialogTest, GameDialogLayoutOnTheFullSizeScreen) {
    GameDialog yesNo(UIDialog::YES_OR_NO);
    EXPECT_EQ(yesNo.GetBlock().GetRect(), (engine::Rect{0, 0, 960, 640}));
    EXPECT_EQ(yesNo.GetBackground().GetRect(), (engine::Rect{193, 167, 574, 306}));
    EXPECT_EQ(yesNo.GetBackground().GetSprite(0)->GetTextureRect(), (engine::Rect{0, 0, 574, 306}));
    EXPECT_EQ(yesNo.GetBackground().GetSprite(0)->GetSize(), (engine::Vec2{574, 306}));
    EXPECT_EQ(yesNo.GetMessage().GetRect(), (engine::Rect{273, 237, 474, 216}));
    EXPECT_EQ(yesNo.GetYesButton()->GetRect(), (engine::Rect{263, 167, 226, 80}));
    EXPECT_EQ(yesNo.GetNoButton()->GetRect(), (engine::Rect{493, 167, 226, 80}));
    EXPECT_EQ(yesNo.GetYesButton()->GetSprite(UIButtonBase::Pressed)->GetTextureRect(),
              (engine::Rect{0, 116, 356, 116}));
    EXPECT_EQ(yesNo.GetYesButton()->GetSprite(UIButtonBase::Normal)->GetSize(), (engine::Vec2{226, 80}));
    EXPECT_EQ(yesNo.GetYesButton()->GetLabel().GetText(), "YES");
    EXPECT_EQ(yesNo.GetNoButton()->GetLabel().GetText(), "NO");
    EXPECT_EQ(yesNo.GetCloseButton()->GetRect(), (engine::Rect{0, 0, 0, 0}));
    EXPECT_EQ(yesNo.GetTipText(), nullptr);
    EXPECT_FALSE(yesNo.GetVisible());

    GameDialog tap(UIDialog::TAP_TO_DISMISS);
    ASSERT_NE(tap.GetTipText(), nullptr);
    EXPECT_EQ(tap.GetTipText()->GetRect(), (engine::Rect{373, -93, 574, 306}));
    EXPECT_EQ(tap.GetTipText()->GetText(), "TAP TO DISMISS");
    EXPECT_EQ(tap.GetMessage().GetRect(), (engine::Rect{273, 237, 474, 216}));
    EXPECT_EQ(tap.GetYesButton(), nullptr);
}

TEST_F(DialogTest, TapToDismissHidesAndAnswersYesOnlyOnThePicture) {
    GameDialog dialog(UIDialog::TAP_TO_DISMISS);
    dialog.SetParent(&parent);
    dialog.SetDialogEventHandler(&answers);
    dialog.Show();
    // Elsewhere on the screen: the blocker takes it, nothing happens.
    Tap(dialog, 50, 50);
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_TRUE(dialog.GetVisible());
    // Down outside the picture, up on it.
    Tap(dialog, 50, 50, 400, 300);
    EXPECT_EQ(answers.answers, (std::vector<std::string>{"Yes"}));
    EXPECT_FALSE(dialog.GetVisible());
    EXPECT_FALSE(dialog.GetEnable());
    EXPECT_TRUE(parent.events.empty());
}

TEST_F(DialogTest, YesNoAndCloseAnswer) {
    GameDialog dialog(UIDialog::YES_OR_NO);
    dialog.SetParent(&parent);
    dialog.SetDialogEventHandler(&answers);
    dialog.SetCloseButtonOffset({500, 250}, {50, 50});
    dialog.Show();
    Tap(dialog, 300, 200);  // Yes
    Tap(dialog, 550, 200);  // No
    Tap(dialog, 710, 440);  // close, at the background's corner + (500, 250)
    Tap(dialog, 400, 350);  // the picture: nothing in this mode
    EXPECT_EQ(answers.answers, (std::vector<std::string>{"Yes", "No", "No"}));
    // The dialog stays shown: its handler decides.
    EXPECT_TRUE(dialog.GetVisible());
}

TEST_F(DialogTest, DisabledNoButtonTakesNoTouchButIsStillDrawnOnTop) {
    GameDialog dialog(UIDialog::YES_OR_NO);
    dialog.SetParent(&parent);
    dialog.SetDialogEventHandler(&answers);
    dialog.DisableNoButton();
    dialog.Show();
    Tap(dialog, 550, 200);
    EXPECT_TRUE(answers.answers.empty());

    dialog.Draw();
    // The No button's second pass shows its Disabled sprite; the Yes button is drawn twice.
    int yesNormal = 0, noDisabled = 0;
    for (UISprite* sprite : parent.sprites) {
        if (sprite == dialog.GetYesButton()->GetSprite(UIButtonBase::Normal)) ++yesNormal;
        if (sprite == dialog.GetNoButton()->GetSprite(UIButtonBase::Disabled)) ++noDisabled;
    }
    EXPECT_EQ(yesNormal, 2);
    EXPECT_EQ(noDisabled, 1);
}

TEST_F(DialogTest, WithoutHandlerOrInTheOtherModeNothingHappens) {
    UIDialog tap(UIDialog::TAP_TO_DISMISS);
    tap.SetBackgroundTexture(nullptr, {0, 0, 100, 100}, {100, 100, 100, 100});
    tap.SetParent(&parent);
    tap.Show();
    // The mode's other parts do not exist; their setters do nothing.
    tap.SetYesButtonOffset({0, 0}, {10, 10});
    tap.SetButtonTexture(nullptr, {}, {}, {10, 10});
    tap.SetNoButtonText("NO");
    tap.DisableNoButton();
    Tap(tap, 150, 150);
    EXPECT_FALSE(tap.GetVisible());

    EXPECT_TRUE(parent.events.empty());

    UIDialog yesNo(UIDialog::YES_OR_NO);
    yesNo.SetBackgroundTexture(nullptr, {0, 0, 100, 100}, {100, 100, 100, 100});
    yesNo.SetParent(&parent);
    yesNo.Show();
    // This mode has no tip text: its setters make none.
    yesNo.SetTipText("font2", "tip", engine::Color::White());
    yesNo.SetTipTextOffset({0, 0, 10, 10});
    EXPECT_EQ(yesNo.GetTipText(), nullptr);
    // Without a handler a Yes reaches no one and hides nothing.
    yesNo.HandleEvent(yesNo.GetYesButton(), 0, 0, 0);
    yesNo.HandleEvent(nullptr, 0, 0, 0);
    EXPECT_TRUE(yesNo.GetVisible());
    EXPECT_TRUE(parent.events.empty());
    // With one, the picture still answers nothing in this mode, nor does a missing control.
    yesNo.SetDialogEventHandler(&answers);
    yesNo.HandleEvent(&yesNo.GetBackground(), 0, 0, 0);
    yesNo.HandleEvent(nullptr, 0, 0, 0);
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_TRUE(yesNo.GetVisible());
    EXPECT_TRUE(parent.events.empty());
}

}  // namespace
