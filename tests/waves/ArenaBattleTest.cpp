#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "GameRegistration.hpp"
#include "StandInFighter.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "gameui/UIPanel.hpp"
#include "hud/GameUIScript.hpp"
#include "waves/ItemScript.hpp"
#include "waves/LootManagerScript.hpp"

namespace {

using namespace Dreadkin;
using waves_test::ArenaBattle;
using waves_test::Spawn;

bool NearAGrave(const engine::Vec3& at) {
    for (engine::Object* grave : engine::Object::FindAllWithTag("Grave")) {
        const engine::Vec3 d = at - grave->transform().position();
        const engine::Vec3 half = grave->transform().localScale() * 0.5f;
        if (std::fabs(d.x) <= half.x + 0.01f && std::fabs(d.z) <= half.z + 0.01f) return true;
    }
    return false;
}

std::optional<int> DoorAt(const engine::Vec3& at) {
    const auto doors = engine::Object::FindAllWithTag("Door");
    for (std::size_t i = 0; i < doors.size(); ++i)
        if (engine::Vector3::Distance(doors[i]->transform().position(), at) < 0.01f)
            return static_cast<int>(i);
    return std::nullopt;
}

TEST_F(ArenaBattle, LevelOneIsFoughtFromGravesAndDoorsAndWon) {
    Start(1);
    const std::optional<float> wonAt = FightUntilWon(180.0f);
    ASSERT_TRUE(wonAt.has_value()) << "the level was not won";

    // Level 1 of the shipped table: 3 from a grave, 2 through doors, then again; doors in turn.
    ASSERT_EQ(spawns.size(), 10u);
    for (int id = 1; id <= 10; ++id) {
        const Spawn& s = spawns.at(fmt::format("E_{}", id));
        const bool fromGrave = id <= 3 || (id >= 6 && id <= 8);
        if (fromGrave) {
            EXPECT_TRUE(NearAGrave(s.at)) << s.name;
        } else {
            const std::optional<int> door = DoorAt(s.at);
            ASSERT_TRUE(door.has_value()) << s.name;
            EXPECT_EQ(*door, (id <= 5 ? id - 4 : id - 7)) << s.name << ": doors are taken in turn";
        }
    }
    for (const char* line : {"wave num:2", "Wave 1", "Round 1", "Round 2", "Wave 2", "Round 3", "Round 4"})
        EXPECT_TRUE(LogContains(line)) << line;

    // The enemies died and paid.
    EXPECT_EQ(Scene().GetEnemies().size(), 0u);
    EXPECT_GE(GameApp::GetInstance().GetGameState().Achievement().enemyKills, 10);
    EXPECT_GE(GameApp::GetInstance().GetGameState().GetCash() - cashAtStart, 10 * 15) << "15 a zombie";
    // Every kill dropped a pick-up and the player took them; what the last kills dropped stays, as the
    // won battle takes the player's body out of play.
    EXPECT_EQ(itemsSeen.size(), 10u);
    EXPECT_GE(itemsSeen.size() - ItemsLeft(), 6u);

    // The win: level raised and saved at once, the fade 4 s later, the map screen 1.5 s after it.
    EXPECT_EQ(GameApp::GetInstance().GetGameState().LevelNum(), 2);
    EXPECT_TRUE(std::filesystem::exists(GameApp::GetInstance().SaveFilePath()));
    EXPECT_TRUE(LogContains("Level 1 won"));
    // A handle: the map screen's load takes the fade with the battle scene.
    const engine::Handle<FadeAnimationScript> fade = FadeAnimationScript::GetInstance();
    ASSERT_TRUE(fade);
    auto darkening = [&] {
        return fade && fade->enableAlphaAnimation && fade->endColor == engine::Color::Black();
    };
    std::optional<float> fadeAt;
    while (!mapRequestedAt && Now() < *wonAt + 10.0f) {
        runtime->Step(kDt);
        if (!fadeAt && darkening()) fadeAt = Now();
    }
    ASSERT_TRUE(fadeAt.has_value());
    EXPECT_NEAR(*fadeAt - *wonAt, 4.0f, 0.05f);
    ASSERT_TRUE(mapRequestedAt.has_value());
    EXPECT_NEAR(*mapRequestedAt - *wonAt, 5.5f, 0.05f);
}

TEST_F(ArenaBattle, WinningLevelTwoUnlocksTheRifleAndWaitsForTheNewItemPanel) {
    Start(2);
    const std::optional<float> wonAt = FightUntilWon(240.0f);
    ASSERT_TRUE(wonAt.has_value()) << "the level was not won";
    Weapon* bonus = Scene().BonusWeapon();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->Name(), "AK-47");
    EXPECT_EQ(bonus->Exist(), WeaponExistState::Unlocked);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().LevelNum(), 3);
    // The HUD's new-item panel shows the rifle from 4 s after the win until the map screen loads.
    UIPanel* newItem = GameUIScript::GetGameUIScript()->GetPanel(NEW_ITEM);
    ASSERT_NE(newItem, nullptr);
    std::optional<float> shownAt;
    while (!mapRequestedAt && Now() < *wonAt + 15.0f) {
        runtime->Step(kDt);
        if (!shownAt && newItem->GetVisible()) shownAt = Now();
    }
    ASSERT_TRUE(shownAt.has_value());
    EXPECT_NEAR(*shownAt - *wonAt, 4.0f, 0.05f);
    EXPECT_FALSE(LogContains("ArenaTriggerFromConfigScript: no \"SceneGUI\", the new-item panel is skipped"));
    ASSERT_TRUE(mapRequestedAt.has_value());
    EXPECT_NEAR(*mapRequestedAt - *wonAt, 9.5f, 0.05f);
}

// A battle entered without the menus (a restart into the map, a debug start) reads the player's save when
// the core starts, so its win adds to that progress instead of saving a fresh game over it.
TEST_F(ArenaBattle, ABattleEnteredDirectlyContinuesTheSavedProgressAndItsWinSavesOnTopOfIt) {
    StartGame();
    GameState& before = GameApp::GetInstance().GetGameState();
    before.InitWeapons();
    before.AddCash(100000 - before.GetCash());
    ASSERT_TRUE(GameApp::GetInstance().Save());
    GameApp::ResetInstanceForTests();  // the next run of the game

    runtime->LoadSceneNow("Dreadkin_Arena");
    runtime->Step(kDt);
    GameState& state = GameApp::GetInstance().GetGameState();
    EXPECT_EQ(state.GetCash(), 100000);
    ASSERT_EQ(state.LevelNum(), 1);
    home = ThePlayer().GetTransform()->position();
    ASSERT_TRUE(FightUntilWon(180.0f).has_value()) << "the level was not won";

    state.AddCash(-state.GetCash());
    ASSERT_TRUE(GameApp::GetInstance().Load());
    EXPECT_GE(state.GetCash(), 100000 + 10 * 15);
    EXPECT_EQ(state.LevelNum(), 2);
}

class OtherMaps : public ArenaBattle, public ::testing::WithParamInterface<const char*> {};

// The other maps run the same waves over their own floor plans and way points.
TEST_P(OtherMaps, LevelOneIsWon) {
    Start(1, GetParam());
    ASSERT_TRUE(FightUntilWon(240.0f).has_value()) << GetParam();
    EXPECT_EQ(spawns.size(), 10u);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().LevelNum(), 2);
}

INSTANTIATE_TEST_SUITE_P(Maps, OtherMaps,
                         ::testing::Values("Dreadkin_Hospital", "Dreadkin_ParkingLot", "Dreadkin_Village"));

}  // namespace
