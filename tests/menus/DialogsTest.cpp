/*
 * Checks the dialogs laid over the menus: their layout and texts, and what an answer does to the
 * score, the save and the opened pages. The dialogs live in overlay components reached through
 * GetInstance, which is null in a scene without one, so a test first makes a host object and steps
 * it. An overlay shows and hides its dialog but does not keep touches from the screen below, which
 * a small test screen with its own touch handling proves.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.hpp"
#include "engine/Platform.hpp"
#include "menus/MoneyDialog.hpp"
#include "menus/ReviewDialogUI.hpp"
#include "menus/TopDialogUI.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/iPhoneInputMgr.hpp"

namespace {

using menus_test::MenuFixture;

// A screen behind the overlays, as the hub is: one button on its own manager, fed every touch.
class ScreenBehind : public engine::Behaviour, public UIHandler {
public:
    using Behaviour::Behaviour;
    void Start() override {
        manager = object().AddComponent<UIManager>();
        manager->SetParameter(8, 1, false);
        manager->SetUIHandler(this);
        button.SetRect({600, 500, 100, 100});
        manager->Add(&button);
    }
    void Update() override {
        // The touch list is read directly and no overlay is asked first, so a click counts even
        // while a dialog is up.
        for (const UITouchInner& touch : iPhoneInputMgr::MockTouches())
            manager->HandleInput(touch);
    }
    void HandleEvent(UIControl* control, int, float, float) override {
        if (control == &button) ++clicks;
    }
    UIManager* manager = nullptr;
    UIClickButton button;
    int clicks = 0;
};

class DialogsTest : public MenuFixture {
protected:
    template <class T>
    T& Host(const char* name) {
        engine::Object* holder = engine::Object::Create(name);
        T* host = holder->AddComponent<T>();
        // Two frames let Start run on the new component and on objects made just before, so the
        // instance and its dialog are ready for the caller.
        StepFrames(2);
        return *host;
    }
};

TEST_F(DialogsTest, TheMoneyDialogHasOnlyItsCloseButtonAtTheTopLeftCorner) {
    StartGame();
    MoneyDialog dialog(UIDialog::YES_OR_NO);
    EXPECT_EQ(MoneyDialog::NOT_ENOUGH_CASH, "\n\n\n       INSUFFICIENT MONEY !");
    // Three line breaks, seven spaces and twenty characters of text: 3 + 7 + 20 = 30. The padding
    // is part of the string.
    EXPECT_EQ(MoneyDialog::NOT_ENOUGH_CASH.size(), 30u);
    EXPECT_EQ(MoneyDialog::NOT_AVAILABLE, "\n\n\n          NOT UNLOCKED !");
    EXPECT_EQ(MoneyDialog::NOT_AVAILABLE.size(), 27u);
    EXPECT_EQ(dialog.GetMessage().GetText(), MoneyDialog::NOT_ENOUGH_CASH);
    EXPECT_EQ(dialog.GetBackground().GetRect(), (engine::Rect{193, 167, 574, 306}));
    EXPECT_EQ(dialog.GetMessage().GetRect(), (engine::Rect{273, 247, 554, 200}));
    for (UITextButton* answer : {dialog.GetYesButton(), dialog.GetNoButton()}) {
        EXPECT_FALSE(answer->GetVisible());
        EXPECT_FALSE(answer->GetEnable());
        EXPECT_EQ(answer->GetLabel().GetText(), "");
        EXPECT_EQ(answer->GetSprite(UIButtonBase::Disabled)->GetMaterial(), nullptr) << "nothing to draw";
    }
    // y grows upward: the button's top is 391 + 80 = 471, just under the background's 167 + 306 =
    // 473, and its left edge is 16 outside the background's 193.
    EXPECT_EQ(dialog.GetCloseButton()->GetRect(), (engine::Rect{177, 391, 88, 80}));
    EXPECT_NE(dialog.GetCloseButton()->GetSprite(UIButtonBase::Normal)->GetMaterial(), nullptr);
    dialog.SetText(MoneyDialog::NOT_AVAILABLE);
    EXPECT_EQ(dialog.GetMessage().GetText(), MoneyDialog::NOT_AVAILABLE);
}

// The overlay's dialog closes through its close button, and while it shows the screen behind still gets
// the touches that miss the dialog's controls.
TEST_F(DialogsTest, TheOverlayMoneyDialogClosesByItsButtonAndLetsTouchesThrough) {
    StartGame();
    EXPECT_EQ(TopDialogUI::GetInstance(), nullptr) << "no overlay in this scene";
    // Made before the overlay's host, whose two frames start this component too; until then its
    // manager is null.
    auto& behind = *engine::Object::Create("Hub")->AddComponent<ScreenBehind>();
    TopDialogUI& overlay = Host<TopDialogUI>("TopDialogUI");
    ASSERT_EQ(TopDialogUI::GetInstance(), &overlay);
    EXPECT_EQ(overlay.m_UIManager->LAYER, 9);
    EXPECT_EQ(overlay.m_UIManager->DEPTH, 3);
    EXPECT_FALSE(overlay.m_UIManager->CLEAR);
    MoneyDialog& dialog = *overlay.moneyDialog;
    EXPECT_FALSE(dialog.GetVisible());
    overlay.ShowDialog();
    EXPECT_TRUE(dialog.GetVisible());
    EXPECT_EQ(dialog.GetMessage().GetText(), MoneyDialog::NOT_ENOUGH_CASH);

    // The button covers x 600 to 700 and y 500 to 600, above the dialog's top edge at 473, so this
    // touch misses the dialog.
    Tap(behind.button);
    EXPECT_EQ(behind.clicks, 1) << "the overlay does not keep the touch from the screen behind";
    EXPECT_TRUE(dialog.GetVisible());
    Tap(*dialog.GetCloseButton());
    EXPECT_FALSE(dialog.GetVisible());
}

TEST_F(DialogsTest, ReviewYesAddsAThousandSavesAndOpensThePageAndNoChangesNothing) {
    StartGame();
    EXPECT_EQ(ReviewDialogUI::GetInstance(), nullptr) << "no prompt in this scene";
    ReviewDialogUI& host = Host<ReviewDialogUI>("ReviewDialogUI");
    ASSERT_EQ(ReviewDialogUI::GetInstance(), &host);
    ReviewDialog& prompt = *host.reviewDialog;
    EXPECT_EQ(prompt.GetYesButton()->GetRect(), (engine::Rect{263, 167, 226, 80}));
    EXPECT_EQ(prompt.GetNoButton()->GetRect(), (engine::Rect{493, 167, 226, 80}));
    EXPECT_EQ(prompt.GetYesButton()->GetLabel().GetText(), "YES");
    EXPECT_EQ(prompt.GetNoButton()->GetLabel().GetText(), "NO,THANKS");
    EXPECT_EQ(prompt.GetMessage().GetText(), "");
    EXPECT_FALSE(host.IsVisible());
    State().InitWeapons();
    // A score other than zero shows that the reward is added and does not replace it: 5 + 1000 =
    // 1005.
    State().AddScore(5);

    host.ShowDialog();
    EXPECT_TRUE(host.IsVisible());
    Tap(*prompt.GetNoButton());
    EXPECT_FALSE(host.IsVisible());
    EXPECT_EQ(State().GetScore(), 5);
    EXPECT_EQ(Saves(), 0);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());

    host.ShowDialog();
    Tap(*prompt.GetYesButton());
    EXPECT_FALSE(host.IsVisible());
    EXPECT_EQ(State().GetScore(), 1005);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{host.reviewUrl});
    // Loading replaces the score in memory with the saved one, so a save made before the reward
    // would show as 5 here.
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(State().GetScore(), 1005) << "saved with the new score";
}

TEST_F(DialogsTest, TheHubSceneHostsBothOverlaysWithTheReviewPageItSets) {
    runtime->LoadSceneNow("ArenaMenuUI");
    StepFrames(2);
    ASSERT_NE(TopDialogUI::GetInstance(), nullptr);
    ASSERT_NE(ReviewDialogUI::GetInstance(), nullptr);
    EXPECT_EQ(ReviewDialogUI::GetInstance()->reviewUrl, "https://dreadkin.example/review");
    EXPECT_FALSE(ReviewDialogUI::GetInstance()->IsVisible());
}

}  // namespace
