/*
 * Checks the hub scene's delays and touch handling by stepping a clock frame by frame and then
 * reading panels, game state and log lines. All tests but the first come in through EnterHub,
 * handing it a callback where the game state needs preparing. Delays are pinned from both sides:
 * nothing may have changed shortly before the moment, and the change must be there shortly after.
 * The bounds before a moment leave room for the clock to overshoot by a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "ArmouryFixture.hpp"
#include "core/GameApp.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Time.hpp"
#include "menus/ReviewDialogUI.hpp"

namespace {

using menus_test::ArmouryFixture;

class HubTest : public ArmouryFixture {
protected:
    // Matches whole lines, so "Save" does not count a longer line that contains it. Both
    // LogLines() calls must refer to the same container, or the iterators would not form a range.
    int CountLog(const std::string& line) const {
        return static_cast<int>(std::count(LogLines().begin(), LogLines().end(), line));
    }
    bool SaveFileExists() const {
        return std::filesystem::exists(Dreadkin::GameApp::GetInstance().SaveFilePath());
    }
    // Steps until the clock passes `t`.
    void StepPast(float t) {
        // On return the clock is strictly later than `t`, by one frame at most; if it already was,
        // no frame is stepped.
        while (runtime->clock().time() <= t)
            StepFrames(1);
    }
};

TEST_F(HubTest, TheHubPanelComesNoEarlierThanOneAndAHalfSecondsAfterTheSceneStarts) {
    runtime->LoadSceneNow("ArenaMenuUI");
    State().InitWeapons();
    const float start = runtime->clock().time();
    StepFrames(2);
    ASSERT_NE(ArenaMenuUI::GetInstance(), nullptr);
    // However fast the atlases loaded, only the loading panel is there.
    EXPECT_EQ(Hub().GetPanel(MenuName::ARENA), nullptr);
    // The last step may overshoot 1.45 s by a frame, to about 1.467 s at 60 frames a second, which
    // is still short of 1.5 s.
    while (runtime->clock().time() < start + 1.45f) {
        StepFrames(1);
        ASSERT_EQ(Hub().GetPanel(MenuName::ARENA), nullptr) << "at " << runtime->clock().time();
    }
    StepPast(start + 1.6f);
    ASSERT_NE(Hub().GetPanel(MenuName::ARENA), nullptr);
    EXPECT_TRUE(HubPanel().GetVisible());
    for (int panel : {MenuName::UPGRADE, MenuName::EQUIPMENT, MenuName::AVATAR})
        EXPECT_FALSE(Hub().GetPanel(panel)->GetVisible()) << panel;
    // An index with no panel, above or below the range, gives null.
    EXPECT_EQ(Hub().GetPanel(4), nullptr);
    EXPECT_EQ(Hub().GetPanel(-1), nullptr);
}

TEST_F(HubTest, TheVisitCounterCountsOncePerRunAndAsksForAReviewAtThreeSixAndNine) {
    struct Case {
        // The 1002 to 1003 case ends in the digit 3 yet asks for nothing, so the whole count
        // decides and not its last digit.
        int scoreBefore;
        int scoreAfter;
        const char* reviewLine;  // null: none
    } const cases[] = {
        {2, 3, "Pop Review 3"}, {5, 6, "Pop Review 6"}, {8, 9, "Pop Review 9"},
        {0, 1, nullptr},        {3, 4, nullptr},        {1002, 1003, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreBefore);
        // Rebuilds the fixture for each case, so that the per-run flags and the log start afresh.
        // The pairs stay balanced, as gtest makes the first SetUp and the last TearDown.
        TearDown();
        SetUp();
        EnterHub([&](Dreadkin::GameState& state) { state.AddScore(c.scoreBefore); });
        const float built = HubPanel().startTime;
        while (runtime->clock().time() < built + 1.48f) {
            StepFrames(1);
            ASSERT_EQ(State().GetScore(), c.scoreBefore) << "at " << runtime->clock().time() - built;
        }
        StepPast(built + 1.52f);
        EXPECT_EQ(State().GetScore(), c.scoreAfter);
        // About a second of further frames shows that the count goes up once and not on each
        // frame.
        StepFrames(60);
        EXPECT_EQ(State().GetScore(), c.scoreAfter);
        for (int review : {3, 6, 9}) {
            const std::string line = "Pop Review " + std::to_string(review);
            // Null is tested first, so a case without a review never compares a string with a null
            // pointer.
            EXPECT_EQ(CountLog(line), c.reviewLine && line == c.reviewLine ? 1 : 0) << line;
        }
    }
}

TEST_F(HubTest, ASecondVisitInTheSameRunChangesNothing) {
    EnterHub([](Dreadkin::GameState& state) { state.AddScore(2); });
    StepFrames(120);
    ASSERT_EQ(State().GetScore(), 3);
    ASSERT_EQ(CountLog("Pop Review 3"), 1);
    // The progress outlives the scene; the run's flags go with it.
    runtime->LoadSceneNow("ArenaMenuUI");
    // 300 frames are about 5 s, well beyond the 1.5 s until the panel comes and the 1.5 s until a
    // visit would count.
    for (int i = 0; i < 300; ++i)
        StepFrames(1);
    // Without a built panel the unchanged score below would prove nothing.
    ASSERT_TRUE(Built());
    EXPECT_EQ(State().GetScore(), 3);
    EXPECT_EQ(CountLog("Pop Review 3"), 1);
}

TEST_F(HubTest, TheBattleButtonSavesAtTheTouchAndGoesToTheMapScreenAfterTheFade) {
    EnterHub([](Dreadkin::GameState& state) { state.AddCash(1234); });
    ASSERT_FALSE(SaveFileExists());
    ASSERT_FALSE(State().FromShopMenu());
    const int savesBefore = CountLog("Save");
    // The button sticks out of the bottom-left corner; it is touched where it shows.
    runtime->input().TouchDown(5, {60, 30});
    StepFrames(1);
    runtime->input().TouchUp(5);
    // The release is handled in the next frame, so the time of the touch is one frame ahead of the
    // clock.
    const float touched = runtime->clock().time() + 1.0f / 60;
    StepFrames(1);
    EXPECT_TRUE(SaveFileExists());
    EXPECT_EQ(CountLog("Save"), savesBefore + 1);
    EXPECT_TRUE(HubPanel().BattlePressed());
    // Within the fade the panel is frozen: neither the battle button again nor ARMORY answers.
    Tap({60, 30});
    Tap(HubPanel().upgradeButton);
    EXPECT_FALSE(Upgrade().GetVisible());
    EXPECT_EQ(CountLog("Save"), savesBefore + 1);

    struct Beat {
        float after;  // seconds since the touch
        bool fromShop;
        const char* scene;
    } const beats[] = {{0.2f, false, "ArenaMenuUI"}, {0.27f, false, "ArenaMenuUI"}, {0.31f, true, "MapUI"}};
    // The times must ascend, since the clock cannot go back. Stepping past 0.27 s ends by about
    // 0.287 s, before the scene changes.
    for (const Beat& beat : beats) {
        SCOPED_TRACE(beat.after);
        StepPast(touched + beat.after);
        EXPECT_EQ(State().FromShopMenu(), beat.fromShop);
        EXPECT_EQ(engine::Scenes::ActiveName(), beat.scene);
    }
    EXPECT_EQ(CountLog("Save"), savesBefore + 1);
    // The atlases are let go before the map screen loads.
    EXPECT_TRUE(UIResourceMgr::GetInstance().GetMaterialList().empty());
}

TEST_F(HubTest, ArmoryAndEquipOpenTheirScreensAndTheButtonsBelowTheCanvasCannotBeTouched) {
    EnterHub();
    const ArenaMenuPanel& hub = HubPanel();
    // Below the canvas: the character, achievements and leaderboard buttons.
    for (const UIControl* below :
         std::initializer_list<const UIControl*>{&hub.avatarButton, &hub.leaderButton, &hub.achieveButton})
        EXPECT_LT(below->GetRect().yMax(), 0.0f);
    // The return and options buttons are built but not on the panel.
    for (const UIControl* child : hub.GetControls()) {
        EXPECT_NE(child, &hub.returnButton);
        EXPECT_NE(child, &hub.optionsButton);
    }

    Tap(HubPanel().upgradeButton);
    EXPECT_FALSE(HubPanel().GetVisible());
    EXPECT_TRUE(Upgrade().GetVisible());
    // The equipment button sits on the hub panel, so the hub has to be showing again before it can
    // be tapped.
    Tap(Upgrade().returnButton);
    EXPECT_TRUE(HubPanel().GetVisible());
    EXPECT_FALSE(Upgrade().GetVisible());
    Tap(HubPanel().equipmentButton);
    EXPECT_TRUE(Equipment().GetVisible());
    Tap(Equipment().returnButton);
    EXPECT_TRUE(HubPanel().GetVisible());
    EXPECT_FALSE(Avatars().GetVisible());
}

TEST_F(HubTest, TouchesReachTheHubOnlyWhileTheReviewPromptIsHidden) {
    EnterHub();
    ReviewDialogUI* review = ReviewDialogUI::GetInstance();
    ASSERT_NE(review, nullptr);
    review->ShowDialog();
    StepFrames(1);
    Tap(HubPanel().upgradeButton);
    EXPECT_TRUE(HubPanel().GetVisible());
    EXPECT_FALSE(Upgrade().GetVisible());
    // The same tap works once the prompt is gone, which shows that the first one was held back by
    // the prompt and had not missed the button.
    review->HideDialog();
    StepFrames(1);
    Tap(HubPanel().upgradeButton);
    EXPECT_TRUE(Upgrade().GetVisible());
}

TEST_F(HubTest, TheHubPanelShowsTheCurrentCharacterAndCash) {
    EnterHub([](Dreadkin::GameState& state) {
        state.AddCash(10345);
        state.SetAvatar(Dreadkin::AvatarType::Marine);
    });
    // The cash plate's row is empty: the amount is set but its text has no room.
    EXPECT_EQ(HubPanel().cashPanel.cashText.GetText(), "$12,345");
    EXPECT_EQ(HubPanel().cashPanel.cashText.GetRect(), (engine::Rect{40, 0, 0, -10}));
    engine::Object* model = HubPanel().avatar3DFrame->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Avatar_Marine");
    EXPECT_TRUE(model->activeInHierarchy());
    Tap(HubPanel().upgradeButton);
    EXPECT_FALSE(model->activeInHierarchy()) << "the hub's model hides with its panel";
}

}  // namespace
