/*
 * Checks which maps the map screen infects, what its buttons do and how its panels are laid out. A
 * press goes in through Tap or straight to the panel's HandleEvent, starts a fade and a timer, and
 * ends in a scene load that the tests read from `loads`, while Saves() tells whether the game was
 * saved. The timing tests step by 1/64 s, a fraction that binary floating point holds exactly, so
 * they can stop right on the limit and then go one step beyond it. Tests that loop over cases
 * clear `loads` or restart the game where an earlier case could show through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MenuFixture.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Random.hpp"
#include "menus/AvatarInfo.hpp"
#include "menus/CashPanel.hpp"
#include "menus/LoadingPanel.hpp"
#include "menus/OptionsMenuUI.hpp"
#include "uikit/UIManager.hpp"

namespace {

using menus_test::MenuFixture;

class MapScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // These are the places that the presses in this file lead to: the four battles, the
        // tutorial, the hub and the start menu.
        for (const char* scene : {"Dreadkin_Arena", "Dreadkin_Hospital", "Dreadkin_ParkingLot",
                                  "Dreadkin_Village", "Dreadkin_Tutorial", "ArenaMenuUI", "StartMenuUI"})
            StubScene(scene);
    }
    MapUIPanel& Panel() { return *MapPanel(); }

    // The infected maps of a panel built at `level` with the random source at `seed`.
    std::vector<int> Infected(int level, std::uint32_t seed, std::vector<bool>* enabled = nullptr) {
        // Both are set before the panel is built, because the choice of maps depends on them. The
        // same level and seed give the same maps again.
        State().SetLevelNum(level);
        engine::Random::Seed(seed);
        // A panel of its own, apart from any the scene holds, so a started game is enough and no
        // map screen has to be entered.
        MapUIPanel panel;
        panel.Start();
        std::vector<int> maps;
        // A negative entry is a slot without a map, as when one map is infected and not two.
        for (int index : panel.infection)
            if (index >= 0) maps.push_back(index);
        if (enabled) {
            enabled->clear();
            for (int i = 0; i < MapUIPanel::MAP_COUNT; ++i) {
                enabled->push_back(panel.mapButtons[i].GetEnable());
                // A zombie walks exactly on the maps whose buttons can be pressed.
                EXPECT_EQ(panel.zombieAnimations[i].GetVisible(), panel.mapButtons[i].GetEnable()) << i;
            }
        }
        return maps;
    }
};

TEST_F(MapScreenTest, LevelOneInfectsOnlyTheArenaAndLaterLevelsOneOrTwoMaps) {
    StartGame();
    std::vector<bool> enabled;
    for (std::uint32_t seed : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(Infected(1, seed, &enabled), std::vector<int>{0});
        EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false}));
    }
    // Gathered over all the seeds, to show that both counts and all four maps really come up. As
    // the seeds are fixed, the outcome does not vary between runs.
    std::set<std::size_t> counts;
    std::set<int> maps;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<int> infected = Infected(3, seed, &enabled);
        counts.insert(infected.size());
        ASSERT_GE(infected.size(), 1u);
        ASSERT_LE(infected.size(), 2u);
        // A set drops duplicates, so equal sizes mean that no map was picked twice; {2, 2} would
        // give 1 against 2.
        EXPECT_EQ(std::set<int>(infected.begin(), infected.end()).size(), infected.size()) << "distinct";
        for (int i = 0; i < MapUIPanel::MAP_COUNT; ++i)
            EXPECT_EQ(enabled[i], std::count(infected.begin(), infected.end(), i) == 1) << i;
        maps.insert(infected.begin(), infected.end());
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2})) << "both counts come up";
    EXPECT_EQ(maps, (std::set<int>{0, 1, 2, 3}));
}

// A map press silences the menu, saves once and loads the map's battle once more than 2 s have passed.
TEST_F(MapScreenTest, AMapPressSavesStopsTheMusicAndLoadsItsBattleAfterTwoSeconds) {
    struct Case {
        int map;
        bool firstGame;
        const char* scene;
    };
    // In a first game the arena leads to the tutorial, while the village still leads to its own
    // battle.
    const Case cases[] = {
        {0, false, "Dreadkin_Arena"},   {1, false, "Dreadkin_Hospital"}, {2, false, "Dreadkin_ParkingLot"},
        {3, false, "Dreadkin_Village"}, {0, true, "Dreadkin_Tutorial"},  {3, true, "Dreadkin_Village"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + std::string(c.firstGame ? " in a first game" : ""));
        loads.clear();
        EnterMapScreen();
        // Set after the panel is built and still effective, so the flag must be read at the press
        // or later.
        State().SetFirstTimeGame(c.firstGame);
        ASSERT_NE(engine::Object::Find("Music"), nullptr);
        // Saves are compared with this count because they are not reset between the cases.
        const int savesBefore = Saves();
        // Drops the sounds started on the way in, so that the one found below belongs to the
        // press.
        runtime->audio().ClearStarted();
        const float pressedAt = Now();
        // The event is sent directly because a map that is not infected has a disabled button,
        // which would take no tap.
        Panel().HandleEvent(&Panel().mapButtons[c.map], 0, 0, 0);
        EXPECT_EQ(Saves(), savesBefore + 1) << "saved at the press";
        ASSERT_EQ(runtime->audio().started().size(), 1u);
        EXPECT_EQ(runtime->audio().started()[0].clip, "Menu_Battle");
        EXPECT_EQ(Fade()->endColor.a, 1.0f) << "the fade to black began";
        runtime->Step(1.0f / 64.0f);
        EXPECT_EQ(engine::Object::Find("Music"), nullptr) << "the menu music stops";
        // Any further press is ignored.
        Panel().HandleEvent(&Panel().mapButtons[(c.map + 1) % 4], 0, 0, 0);
        Panel().HandleEvent(&Panel().shopButton, 0, 0, 0);
        EXPECT_EQ(Saves(), savesBefore + 1);
        // 2 s are 128 steps of 1/64 s, of which one has been taken above. Steps of 1/60 s would
        // round, and the check at the limit could then fall on either side.
        while (Now() - pressedAt < 2.0f)
            runtime->Step(1.0f / 64.0f);
        EXPECT_TRUE(loads.empty()) << "at exactly 2 s the map screen stays";
        runtime->Step(1.0f / 64.0f);
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
    }
}

TEST_F(MapScreenTest, TheInfectedArenaTakesATapAndASecondTapDoesNothing) {
    EnterMapScreen();
    ASSERT_TRUE(Panel().mapButtons[0].GetEnable());
    // Only the arena is infected here, so button 1 stands for the maps that refuse a touch.
    ASSERT_FALSE(Panel().mapButtons[1].GetEnable());
    Tap(Panel().mapButtons[1]);
    EXPECT_FALSE(Panel().buttonPressed) << "an uninfected map takes no touch";
    Tap(Panel().mapButtons[0]);
    EXPECT_TRUE(Panel().buttonPressed);
    // The timer's name carries the destination: the index of the map as text, or "shop" or
    // "return" for the other two buttons.
    EXPECT_EQ(Panel().fadeTimer.Name(), "0");
    EXPECT_EQ(Saves(), 1);
    // Once `buttonPressed` is set the panel ignores presses, so the second tap must not save
    // again.
    Tap(Panel().mapButtons[0]);
    EXPECT_EQ(Saves(), 1);
}

// The shop and return buttons fade faster, save nothing and keep the music.
TEST_F(MapScreenTest, ShopAndReturnLeaveWithoutSavingAfterTheirOwnTime) {
    struct Case {
        const char* button;
        float seconds;
        const char* scene;
    };
    for (const Case& c : {Case{"shop", 0.5f, "ArenaMenuUI"}, Case{"return", 1.0f, "StartMenuUI"}}) {
        SCOPED_TRACE(c.button);
        loads.clear();
        EnterMapScreen();
        MapUIPanel& panel = Panel();
        // The casts give both arms of the conditional the same pointer type, whichever control
        // types the two buttons have.
        UIControl* button = std::string(c.button) == "shop" ? static_cast<UIControl*>(&panel.shopButton)
                                                            : static_cast<UIControl*>(&panel.returnButton);
        const float pressedAt = Now();
        panel.HandleEvent(button, 0, 0, 0);
        // The speed is the inverse of the wait: 0.5 s for the shop gives 2, and 1 s for return
        // gives 1.
        EXPECT_EQ(Fade()->animationSpeed, 1.0f / c.seconds) << "black when the timer fires";
        panel.HandleEvent(&panel.mapButtons[0], 0, 0, 0);
        panel.HandleEvent(&panel.returnButton, 0, 0, 0);
        EXPECT_EQ(panel.fadeTimer.Name(), c.button) << "the second press does nothing";
        while (Now() - pressedAt < c.seconds)
            runtime->Step(1.0f / 64.0f);
        EXPECT_TRUE(loads.empty());
        runtime->Step(1.0f / 64.0f);
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
        EXPECT_EQ(Saves(), 0);
        // Looked up after the new scene has loaded, so the music outlives the change of scene as
        // well as the fade.
        EXPECT_NE(engine::Object::Find("Music"), nullptr);
    }
}

// From the armoury the map comes at once, without the loading panel; otherwise after 3 s behind it.
TEST_F(MapScreenTest, ComingFromTheHubSkipsTheLoadingPanelAndTheWait) {
    for (const bool fromShop : {false, true}) {
        SCOPED_TRACE(fromShop ? "from the hub" : "from elsewhere");
        // The game object is reset and registered anew, so that the second pass takes over neither
        // the state nor the screen of the first.
        Restart();
        Dreadkin::GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(*runtime);
        StartGame();
        // Has to come before the load, since the scene decides by this flag whether to wait.
        State().SetFromShopMenu(fromShop);
        runtime->LoadSceneNow("MapUI");
        const float enteredAt = Now();
        // The limit of 4 s leaves a second to spare over the 3 s wait.
        ASSERT_TRUE(StepUntil([] { return MapPanel() != nullptr; }, 4.0f));
        const float builtAfter = Now() - enteredAt;
        if (fromShop)
            EXPECT_LT(builtAfter, 0.1f);
        else
            EXPECT_GE(builtAfter, 3.0f);
        const MapUI& screen = *MapUI::GetInstance();
        const auto& controls = screen.m_UIManager->GetControls();
        EXPECT_EQ(std::count(controls.begin(), controls.end(), screen.loadingPanel.get()), fromShop ? 0 : 1);
        EXPECT_FALSE(State().FromShopMenu()) << "cleared once the map panel is built";
        // The map panel, then the options panel, drawn over the loading panel.
        ASSERT_GE(controls.size(), 2u);
        // Position in the list is drawing order, later on top. The size check above matters
        // because `size() - 2` on a shorter list would wrap to a huge index.
        EXPECT_EQ(controls[controls.size() - 2], screen.mapPanel.get());
        EXPECT_EQ(controls.back(), screen.optionsUI.get());
        EXPECT_FALSE(screen.optionsUI->GetVisible());
    }
}

TEST_F(MapScreenTest, TheLoadingPanelShowsATipExceptOnTheMapScreenOfAFirstGame) {
    struct Case {
        const char* scene;
        bool firstGame;
        bool texts;
    };
    const Case cases[] = {{"MapUI", true, false}, {"MapUI", false, true}, {"ArenaMenuUI", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.firstGame ? " in a first game" : ""));
        // With a stub under the scene's name, that name is active without the real screen being
        // built.
        StubScene(c.scene);
        runtime->LoadSceneNow(c.scene);
        StartGame();
        State().SetFirstTimeGame(c.firstGame);
        // The constructor chooses whether to add texts, so the scene and the flag must both be in
        // place by now.
        LoadingPanel panel;
        if (!c.texts) {
            EXPECT_TRUE(panel.GetControls().empty());
            continue;
        }
        ASSERT_EQ(panel.GetControls().size(), 2u);
        EXPECT_EQ(panel.GetControls()[0], &panel.m_LoadingText);
        EXPECT_EQ(panel.m_LoadingText.GetText(), "LOADING...");
        EXPECT_EQ(panel.m_LoadingText.GetRect(), (engine::Rect{0, 70, 960, 100}));
        EXPECT_EQ(panel.m_desc.GetRect(), (engine::Rect{0, 0, 960, 640}));
        // Which tip appears is not fixed, so the test asks only that it is one of the list.
        EXPECT_NE(std::find(AvatarInfo::TIPS_INO.begin(), AvatarInfo::TIPS_INO.end(), panel.m_desc.GetText()),
                  AvatarInfo::TIPS_INO.end());
        panel.Show();
        EXPECT_TRUE(panel.m_desc.GetVisible());
        panel.Hide();
        EXPECT_FALSE(panel.m_desc.GetVisible());
        EXPECT_FALSE(panel.m_LoadingText.GetEnable());
    }
}

TEST_F(MapScreenTest, ThePanelShowsTheMissionAndPlacesEachMapsZombie) {
    StartGame();
    State().SetLevelNum(3);
    EnterMapScreen();
    MapUIPanel& panel = Panel();
    EXPECT_EQ(panel.daysPanel.GetLabel().GetText(), "MISSION 3");
    EXPECT_EQ(panel.cashPanel->cashText.GetText(), "$2,000");
    // Each rectangle has the size of its map's button and lies 30 lower and 46 to 76 further
    // right; the arena's button at (570, 410) gives (616, 380).
    const engine::Rect zombies[] = {
        {616, 380, 266, 202}, {422, 170, 164, 244}, {166, 90, 230, 184}, {703, 130, 186, 260}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel.zombieAnimations[i].GetRect(), zombies[i]) << i;
    EXPECT_EQ(panel.returnButton.GetRect(), (engine::Rect{0, -10, 130, 70}));
    // Its top edge is at -210 + 74 = -136, under the screen's lower edge at 0.
    EXPECT_EQ(panel.optionsButton.GetRect(), (engine::Rect{717, -210, 130, 74})) << "below the screen";

    // The options button (which no finger reaches) swaps the panels, and the options' return swaps back.
    panel.HandleEvent(&panel.optionsButton, 0, 0, 0);
    OptionsMenuUI& options = *MapUI::GetInstance()->GetOptionsMenuUI();
    EXPECT_FALSE(panel.GetVisible());
    EXPECT_TRUE(options.GetVisible());
    options.HandleEvent(&options.returnButton, 0, 0, 0);
    EXPECT_TRUE(panel.GetVisible());
    EXPECT_FALSE(options.GetVisible());
    // Opening the options does not count as leaving, so the map buttons still answer afterwards.
    EXPECT_FALSE(panel.buttonPressed);
}

}  // namespace
