/*
 * Checks the options panel, its credits page and the cash plate through the texts, button states,
 * volume and started clips they leave behind. Tests of the panel in use open it over the map
 * screen through the fixture, then tap its controls; the others build the panel or plate directly
 * after StartGame. Sound is judged from the runtime's record of started clips, which has to be
 * cleared before the taps under test. Game state set before the panel is built decides what it
 * first shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuFixture.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Platform.hpp"
#include "menus/CashPanel.hpp"
#include "menus/OptionsMenuUI.hpp"

namespace {

using menus_test::MenuFixture;

class OptionsTest : public MenuFixture {
protected:
    // The map screen with its options panel open.
    void OpenOptions() {
        EnterMapScreen();
        // The event goes straight to the map panel, which is handed the button's address as the
        // sender, so no screen position is involved.
        MapPanel()->HandleEvent(&MapPanel()->optionsButton, 0, 0, 0);
        ASSERT_TRUE(Options().GetVisible());
        // Drops whatever opening the screen started, so a later ClipsStarted holds just what the
        // test's own taps caused.
        runtime->audio().ClearStarted();
    }
    OptionsMenuUI& Options() { return *MapUI::GetInstance()->GetOptionsMenuUI(); }
    // Names come in the order they were recorded, so comparing with a one-element list checks the
    // number of clicks as well as the clip.
    std::vector<std::string> ClipsStarted() {
        std::vector<std::string> clips;
        for (const auto& started : runtime->audio().started())
            clips.push_back(started.clip);
        return clips;
    }
};

TEST_F(OptionsTest, TheSoundSwitchShowsTheStateItWasBuiltWithAndLeavesTheVolumeAlone) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        StartGame();
        State().SetMusicOn(on);
        // 37 is neither the 0 nor the 100 that the switches set, so a volume write during
        // construction would show.
        engine::AudioListener::SetVolume(37.0f);
        OptionsMenuUI options;
        EXPECT_EQ(options.musicButtonOn.GetState(), on ? UIButtonBase::Pressed : UIButtonBase::Normal);
        EXPECT_EQ(options.musicButtonOff.GetState(), on ? UIButtonBase::Normal : UIButtonBase::Pressed);
        EXPECT_EQ(engine::AudioListener::Volume(), 37.0f);
        EXPECT_FALSE(options.GetVisible()) << "built hidden";
    }
}

// ON sets the volume to 100 and then clicks (a click plays only while sound is on); OFF is silent.
TEST_F(OptionsTest, SoundOnSetsTheVolumeToAHundredAndClicksAndOffSilencesIt) {
    OpenOptions();
    Tap(Options().musicButtonOff);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(State().MusicOn());
    EXPECT_EQ(Options().musicButtonOn.GetState(), UIButtonBase::Normal);
    EXPECT_TRUE(ClipsStarted().empty());

    Tap(Options().musicButtonOff);
    EXPECT_EQ(Options().musicButtonOff.GetState(), UIButtonBase::Pressed)
        << "the selected switch takes no tap";

    Tap(Options().musicButtonOn);
    EXPECT_EQ(engine::AudioListener::Volume(), 100.0f);
    EXPECT_TRUE(State().MusicOn());
    EXPECT_EQ(Options().musicButtonOff.GetState(), UIButtonBase::Normal);
    // The record was not cleared since the panel opened, so this single click also shows that both
    // OFF taps were silent.
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"Menu_Button"});
}

TEST_F(OptionsTest, TheDayStaysAsBuiltWhileTheCashFollowsEveryShow) {
    StartGame();
    // Set before the panel is built, because the later change to 5 does not reach the label even
    // after Show.
    State().SetLevelNum(4);
    OpenOptions();
    EXPECT_EQ(Options().daysPanel.GetLabel().GetText(), "DAY 4");
    EXPECT_EQ(Options().cashPanel->cashText.GetText(), "$2,000");
    State().SetLevelNum(5);
    State().AddCash(500);
    Options().Show();
    EXPECT_EQ(Options().daysPanel.GetLabel().GetText(), "DAY 4");
    EXPECT_EQ(Options().cashPanel->cashText.GetText(), "$2,500");
}

TEST_F(OptionsTest, CreditsReturnToTheOptionsAndTheOtherButtonsMakeNoClick) {
    OpenOptions();
    CreditsMenuUI& credits = *Options().creditsPanel;
    EXPECT_FALSE(credits.GetVisible());
    Tap(Options().creditsButton);
    EXPECT_TRUE(credits.GetVisible());
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"Menu_Button"});
    // Stops the test before the indexing below if the list is not the expected size.
    ASSERT_EQ(credits.GetControls().size(), 2u) << "the picture and the return button";
    EXPECT_EQ(credits.GetControls()[0], &credits.background);
    EXPECT_NE(credits.okButton.GetSprite(UIButtonBase::Normal)->GetMaterial(), nullptr)
        << "the unplaced ok button still has an atlas";

    runtime->audio().ClearStarted();
    // Hold off the click sound's own guard: the same sound does not restart while it plays.
    runtime->Step(0.5f);
    Tap(credits.returnButton);
    EXPECT_FALSE(credits.GetVisible());
    EXPECT_TRUE(Options().GetVisible());
    EXPECT_FALSE(MapPanel()->GetVisible()) << "back to the options, not to the map";
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"Menu_Button"});

    runtime->audio().ClearStarted();
    // Lets the guard lapse again; otherwise a suppressed click could leave the list empty and the
    // check would prove nothing.
    runtime->Step(0.5f);
    for (UITextButton* button : {&Options().shareButton, &Options().reviewButton, &Options().supportButton})
        Tap(*button);
    EXPECT_TRUE(ClipsStarted().empty());
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{""})
        << "REVIEW opens the empty address";
}

TEST_F(OptionsTest, TheCashPlateFormatsCashAndCostAndMovesTheCostText) {
    StartGame();
    CashPanel cash;
    cash.SetCash(12345);
    EXPECT_EQ(cash.cashText.GetText(), "$12,345");
    EXPECT_FALSE(cash.costPanel.GetVisible());
    cash.SetCost(1500);
    EXPECT_EQ(cash.costText.GetText(), "-$1,500");
    EXPECT_TRUE(cash.costPanel.GetVisible());
    cash.SetCostPanelPosition({650, 170, 314, 60});
    EXPECT_EQ(cash.costPanel.GetRect(), (engine::Rect{650, 170, 314, 60}));
    const engine::Rect text = cash.costText.GetRect();
    EXPECT_EQ(text.x, 690.0f);
    // The text keeps the plate's y and starts 40 to the right of its x: 650 + 40 = 690. Its width
    // is 0.6 of the plate's, 314 * 0.6 = 188.4, which a float cannot hold exactly, hence the
    // tolerance.
    EXPECT_EQ(text.y, 170.0f);
    EXPECT_NEAR(text.width, 188.4f, 1e-4f);
    EXPECT_EQ(text.height, 50.0f);
    cash.DisableCost();
    EXPECT_FALSE(cash.costPanel.GetVisible());
    EXPECT_FALSE(cash.costText.GetVisible());
}

}  // namespace
