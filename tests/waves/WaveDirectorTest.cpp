/*
 * Drives the director that reads waves, rounds and enemy entries from a level table and brings the
 * enemies in, up to the win and the change to the map. The first tests call its static rules for
 * elites and graves directly. The others write a table into configText, enter the battle, and step
 * frames until the enemy table, the log or the playing state shows the expected result. Enemies
 * are numbered E_1, E_2 and so on in order of arrival. Erasing them from the table stands in for
 * fighting, because the director goes by what the table holds.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "BattleWorld.hpp"
#include "core/GameConfig.hpp"
#include "core/Weapon.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"
#include "engine/Random.hpp"

namespace {

using namespace Dreadkin;
using waves_test::BattleWorld;

// The index passed to EliteSpawn starts at 0, so the fifth zombie is index 4 and the fourth nurse
// index 3. Getting the same set under twenty seeds shows that no chance is involved at these
// sizes.
TEST(EliteSpawn, EveryFifthZombieAndEveryFourthNurseInLargeEntries) {
    struct Case {
        EnemyType kind;
        int count;
        std::set<int> elites;
    };
    // Five zombies and four nurses are the smallest entries with fixed elites; the next test
    // covers four and three, which roll instead.
    const Case cases[] = {
        {EnemyType::E_ZOMBIE, 10, {4, 9}},
        {EnemyType::E_ZOMBIE, 5, {4}},
        {EnemyType::E_NURSE, 8, {3, 7}},
        {EnemyType::E_NURSE, 4, {3}},
    };
    engine::Runtime runtime;
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            std::set<int> elites;
            for (int i = 0; i < c.count; ++i)
                if (ArenaTriggerFromConfigScript::EliteSpawn(c.kind, c.count, i)) elites.insert(i);
            EXPECT_EQ(elites, c.elites) << "kind " << static_cast<int>(c.kind) << " count " << c.count;
        }
}

// Here being elite is a matter of chance, so the test counts elites over 2000 rolls and accepts a
// band around the expected number. For example, 5 % of 2000 is 100, and 60 to 140 passes.
TEST(EliteSpawn, SmallEntriesAndOtherKindsRollTheirChance) {
    struct Case {
        EnemyType kind;
        int count;
        int level;
        int lowest, highest;  // elites among 2000 rolls
    };
    // Tanks and hunters depend on the level as well. A tank is never elite at level 20 and is
    // about half the time at 21; a hunter changes from never at 15 to about 30 % at 16. The paired
    // rows pin the level where each chance begins.
    const Case cases[] = {
        {EnemyType::E_ZOMBIE, 4, 1, 60, 140},   // 5 %
        {EnemyType::E_NURSE, 3, 1, 150, 250},   // 10 %
        {EnemyType::E_BOOMER, 9, 1, 150, 250},  // 10 %
        {EnemyType::E_SWAT, 9, 1, 240, 360},    // 15 %
        {EnemyType::E_TANK, 1, 20, 0, 0},      {EnemyType::E_TANK, 1, 21, 900, 1100},
        {EnemyType::E_HUNTER, 1, 15, 0, 0},    {EnemyType::E_HUNTER, 1, 16, 520, 680},
    };
    engine::Runtime runtime;
    GameApp::ResetInstanceForTests();
    // One fixed seed for the whole run keeps the counts the same each time, so a band cannot be
    // missed by bad luck now and then.
    engine::Random::Seed(7);
    for (const Case& c : cases) {
        GameApp::GetInstance().GetGameState().SetLevelNum(c.level);
        int elites = 0;
        for (int roll = 0; roll < 2000; ++roll)
            elites += ArenaTriggerFromConfigScript::EliteSpawn(c.kind, c.count, 0) ? 1 : 0;
        EXPECT_GE(elites, c.lowest) << "kind " << static_cast<int>(c.kind) << " level " << c.level;
        EXPECT_LE(elites, c.highest) << "kind " << static_cast<int>(c.kind) << " level " << c.level;
    }
    // The level lives in the shared GameApp instance; without this reset the last case's level 16
    // would carry over into later tests.
    GameApp::ResetInstanceForTests();
}

// Left and Right are both 20 away, a squared distance of 400, so the choice between them rests on
// order alone: Left was created first and wins. Far shows that a grave in reach still loses to a
// nearer one.
TEST(GraveChoice, NearestInReachFirstAmongEquals) {
    engine::Runtime runtime;
    auto grave = [&](const char* name, engine::Vec3 at) {
        engine::Object* g = runtime.CreateObject(name);
        g->SetTag("Grave");
        g->transform().SetPosition(at);
        return &g->transform();
    };
    engine::Object* player = runtime.CreateObject("Player");
    player->transform().SetPosition({0, 10000, 0});
    grave("Far", {0, 10000, 300});  // squared distance 90000: in reach
    engine::Transform* left = grave("Left", {-20, 10000, 0});
    grave("Right", {20, 10000, 0});
    EXPECT_EQ(ArenaTriggerFromConfigScript::CalculateGravePosition(&player->transform()), left);

    // From z = 600 the far grave is 300 away, squared 90000, while Left and Right are at 400 +
    // 360000 = 360400 and drop out.
    player->transform().SetPosition({0, 10000, 600});
    EXPECT_EQ(ArenaTriggerFromConfigScript::CalculateGravePosition(&player->transform())->object().name(),
              "Far");
    player->transform().SetPosition({0, 10000, 700});  // 160000 from the far one
    EXPECT_EQ(ArenaTriggerFromConfigScript::CalculateGravePosition(&player->transform()), nullptr);
    // Without a player there is nothing to measure from, and the answer is null, the same as for
    // no grave in reach.
    EXPECT_EQ(ArenaTriggerFromConfigScript::CalculateGravePosition(nullptr), nullptr);
}

// Four enemies over two waves, from a zombie, a nurse and a swat entry. The odd count of three in
// the first wave makes the turn of the doors visible when the second wave begins.
const char* kTwoWavesFromDoors = R"(<Level>
  <Wave intermission="1">
    <Round intermission="2"><Enemy id="zombie" count="2" from="door"/><Enemy id="nurse" count="1" from="door"/></Round>
  </Wave>
  <Wave intermission="0"><Round intermission="0"><Enemy id="swat" count="1" from="door"/></Round></Wave>
</Level>)";

TEST_F(BattleWorld, DoorsTakeTurnsAcrossEntriesAndWaves) {
    configText = ConfigWithTable(kTwoWavesFromDoors);
    EnterBattle();
    EXPECT_TRUE(LogContains("wave num:2"));
    EXPECT_TRUE(LogContains("Wave 1"));
    EXPECT_EQ(Scene().ArenaTrigger(), director.get());

    // The wave's intermission, then the round's, then the first spawn.
    const float waveStart = Now();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 1; }, 5.0f));
    // The wave's 1 second and the round's 2 seconds add up, which gives 3 seconds before the first
    // enemy.
    EXPECT_NEAR(Now() - waveStart, 3.0f, 0.05f);
    EXPECT_TRUE(LogContains("Round 1"));
    const float first = Now();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 2; }, 1.0f));
    // Enemies of one entry come 0.3 seconds apart.
    EXPECT_NEAR(Now() - first, 0.3f, 0.02f);
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 3; }, 1.0f));

    struct Expected {
        const char* name;
        EnemyType kind;
        float x;
    };
    // The doors stand at x = 10 and x = -10. The nurse is the first of her entry yet uses the door
    // after the second zombie's, so a new entry does not start the turn over.
    const Expected expected[] = {
        {"E_1", EnemyType::E_ZOMBIE, 10}, {"E_2", EnemyType::E_ZOMBIE, -10}, {"E_3", EnemyType::E_NURSE, 10}};
    for (const Expected& e : expected) {
        Enemy* enemy = EnemyByID(e.name);
        ASSERT_NE(enemy, nullptr) << e.name;
        EXPECT_EQ(enemy->Name(), e.name);
        EXPECT_EQ(enemy->EnemyType(), e.kind) << e.name;
        EXPECT_FALSE(enemy->IsElite()) << e.name;
        engine::Object* body = enemy->EnemyObject();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name(), e.name);
        EXPECT_EQ(body->layer(), 9) << "pooled enemies go on the enemy layer";
        EXPECT_EQ(body->transform().position(), engine::Vec3(e.x, 10000.1f, 0)) << e.name;
    }

    // The next wave waits for an empty table.
    StepFrames(120);
    EXPECT_FALSE(LogContains("Wave 2"));
    // Emptying the table by hand ends the wave; nobody has to be killed for the director to go on.
    Enemies().clear();
    StepFrames(3);
    EXPECT_TRUE(LogContains("Wave 2"));
    EXPECT_EQ(director->WaveNum(), 2);
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 1; }, 1.0f));
    EXPECT_TRUE(LogContains("Round 2")) << "rounds are counted over the whole battle";
    // The fourth enemy takes the door at -10, following E_3 at 10, so the turn also carries over
    // from one wave to the next.
    EXPECT_EQ(Scene().GetEnemyByID("E_4")->EnemyObject()->transform().position().x, -10.0f);
    EXPECT_EQ(Scene().PlayingState(), PlayingState::GamePlaying);
}

// Five zombies are wanted but the limit given to ConfigWithTable is 3, so the last two have to
// wait for free places.
TEST_F(BattleWorld, SpawnsWaitWhileTheTableHoldsTheLimit) {
    configText = ConfigWithTable(
        R"(<Level><Wave intermission="0"><Round intermission="0"><Enemy id="zombie" count="5" from="door"/></Round></Wave></Level>)",
        3);
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 3; }, 2.0f));
    // A dead enemy stays in the table for a while and still counts.
    StepFrames(300);
    EXPECT_EQ(Enemies().size(), 3u);
    // The place of E_2 is taken by E_4: names go on counting and are not used again.
    Enemies().erase("E_2");
    StepFrames(2);
    EXPECT_EQ(Enemies().size(), 3u) << "one spawn as soon as the table holds one fewer than the limit";
    EXPECT_NE(Scene().GetEnemyByID("E_4"), nullptr);
    Enemies().erase("E_1");
    StepFrames(30);  // the 0.3 s gap after a spawn
    EXPECT_NE(Scene().GetEnemyByID("E_5"), nullptr);
    // E_5 was the last of the entry, so an empty table now means the win and not another spawn.
    Enemies().clear();
    EXPECT_TRUE(StepUntil([&] { return Scene().PlayingState() == PlayingState::GameWin; }, 1.0f));
}

TEST_F(BattleWorld, AnEnemyLimitOfZeroMeansNoLimit) {
    configText = ConfigWithTable(
        R"(<Level><Wave intermission="0"><Round intermission="0"><Enemy id="zombie" count="4" from="door"/></Round></Wave></Level>)",
        0);
    EnterBattle();
    EXPECT_TRUE(StepUntil([&] { return Enemies().size() == 4; }, 3.0f));
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: enemyLimit 0 means no limit"));
}

// The elites follow from the entry sizes: index 4 of five zombies is E_5, and index 3 of four
// nurses is E_9. E_8 is the third nurse and stays ordinary. The layer tells where a body came
// from, 9 for the pool and 12 for the elite template.
TEST_F(BattleWorld, ElitesComeFromTheirTemplateOrFromThePool) {
    configText = ConfigWithTable(R"(<Level><Wave intermission="0"><Round intermission="0">
        <Enemy id="zombie" count="5" from="door"/><Enemy id="nurse" count="4" from="door"/>
      </Round></Wave></Level>)");
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 9; }, 5.0f));
    Enemy* eliteZombie = EnemyByID("E_5");
    EXPECT_TRUE(eliteZombie->IsElite());
    EXPECT_EQ(eliteZombie->EnemyObject()->layer(), 12) << "an elite keeps its template's layer";
    EXPECT_EQ(eliteZombie->EnemyObject()->transform().parent(), nullptr) << "not a pooled copy";
    // No elite nurse template: the elite nurse is a pooled one.
    Enemy* eliteNurse = EnemyByID("E_9");
    EXPECT_TRUE(eliteNurse->IsElite());
    EXPECT_EQ(eliteNurse->EnemyObject()->layer(), 9);
    EXPECT_FALSE(Scene().GetEnemyByID("E_8")->IsElite());
}

// With the doors removed and no grave in reach, neither kind of source can bring anyone. Each
// entry logs its own count and is passed over, and the table stays empty, so the level is won
// rather than left waiting.
TEST_F(BattleWorld, EntriesWithoutASourceOrAKindAreSkippedAndTheLevelStillEnds) {
    doorPositions.clear();
    configText = ConfigWithTable(R"(<Level><Wave intermission="0"><Round intermission="0">
        <Enemy id="zombie" count="2" from="door"/><Enemy id="nurse" count="2" from="grave"/>
        <Enemy id="tank" count="1" from="grave"/><Enemy id="hunter" count="1" from="door"/>
      </Round></Wave></Level>)");
    EnterBattle();
    StepFrames(10);
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: no grave in reach and no door, 2 zombie skipped"));
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: no grave in reach and no door, 2 nurse skipped"));
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: no grave in reach and no door, 1 tank skipped"));
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: no grave in reach and no door, 1 hunter skipped"));
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(Scene().PlayingState(), PlayingState::GameWin);
}

TEST_F(BattleWorld, TanksAndHuntersJoinAsTheirOwnKindsTheTankDroppedInFromTwoUnitsUp) {
    configText = ConfigWithTable(R"(<Level><Wave intermission="0"><Round intermission="0">
        <Enemy id="tank" count="1" from="door"/><Enemy id="hunter" count="1" from="door"/>
      </Round></Wave></Level>)");
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 2; }, 2.0f));
    Enemy* tank = EnemyByID("E_1");
    Enemy* hunter = EnemyByID("E_2");
    // The cast checks the class that was created, which the kind reported by EnemyType alone would
    // not prove.
    ASSERT_NE(dynamic_cast<Tank*>(tank), nullptr);
    EXPECT_EQ(tank->EnemyType(), EnemyType::E_TANK);
    EXPECT_FLOAT_EQ(tank->HP(), 1500);
    // Doors place other enemies at a height of 10000.1; the tank starts 2 above that.
    EXPECT_FLOAT_EQ(tank->EnemyObject()->transform().position().y, 10002.1f);
    ASSERT_NE(dynamic_cast<Hunter*>(hunter), nullptr);
    EXPECT_EQ(hunter->EnemyType(), EnemyType::E_HUNTER);
    EXPECT_FLOAT_EQ(hunter->HP(), 400);
}

TEST_F(BattleWorld, AGraveEntryWithoutAGraveInReachComesThroughADoor) {
    configText = ConfigWithTable(
        R"(<Level><Wave intermission="0"><Round intermission="0"><Enemy id="zombie" count="1" from="grave"/></Round></Wave></Level>)");
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 1; }, 1.0f));
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: no grave in reach, 1 zombie come through doors"));
    // The fallback uses the doors in their usual order, so the first enemy stands at the door at x
    // = 10.
    EXPECT_EQ(Scene().GetEnemyByID("E_1")->EnemyObject()->transform().position().x, 10.0f);
}

// The field atGrave says whether the entry is expected to be treated as coming from a grave, which
// shows in the log and not in where the zombie appears.
struct UnknownEntryCase {
    const char* entry;
    bool atGrave;
};
class UnknownEntryTest : public BattleWorld, public ::testing::WithParamInterface<UnknownEntryCase> {};

// An id that is no kind brings a zombie, a source that is neither grave nor door a grave. This world
// has no player, so no grave is in reach: an entry taken as a grave's says so and comes through a door.
TEST_P(UnknownEntryTest, BringsAZombieFromTheSourceTheTableNames) {
    gravePositions = {{0, 10000.1f, 20}};
    configText = ConfigWithTable(std::string(R"(<Level><Wave intermission="0"><Round intermission="0">)") +
                                 GetParam().entry + "</Round></Wave></Level>");
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 1; }, 1.0f));
    Enemy* enemy = EnemyByID("E_1");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->EnemyType(), EnemyType::E_ZOMBIE);
    // The comparison works both ways: an entry from a door must not write this line, and an entry
    // with an unknown source must.
    EXPECT_EQ(LogContains("ArenaTriggerFromConfigScript: no grave in reach, 1 zombie come through doors"),
              GetParam().atGrave);
}

// The three cases are an unknown id, an unknown source, and both together, so that one default is
// seen not to disturb the other.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnknownEntryTest,
    ::testing::Values(UnknownEntryCase{R"(<Enemy id="ghoul" count="1" from="door"/>)", false},
                      UnknownEntryCase{R"(<Enemy id="zombie" count="1" from="sky"/>)", true},
                      UnknownEntryCase{R"(<Enemy id="ghoul" count="1" from="sky"/>)", true}));

TEST_F(BattleWorld, AWaveThatIsNeverClearedEndsAfterHalfAnHour) {
    configText = ConfigWithTable(R"(<Level>
        <Wave intermission="0"><Round intermission="0"><Enemy id="zombie" count="1" from="door"/></Round></Wave>
        <Wave intermission="0"><Round intermission="0"><Enemy id="zombie" count="1" from="door"/></Round></Wave>
      </Level>)");
    EnterBattle();
    const float waveStart = Now();
    // Frames of half a second keep half an hour of battle short to run, and this is why the time
    // is checked to within a whole second.
    ASSERT_TRUE(StepUntil([&] { return LogContains("Wave 2"); }, 1900.0f, 0.5f));
    EXPECT_NEAR(Now() - waveStart, 1800.0f, 1.0f);
    // The zombie of the first wave was never removed, so the second one makes two in the table.
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 2; }, 2.0f));
    // After the last wave there is no such cap.
    StepFrames(4000, 0.5f);
    // 4000 frames of 0.5 seconds are 2000 seconds, longer than the 1800 after which the first wave
    // was given up, and the battle still goes on.
    EXPECT_EQ(Scene().PlayingState(), PlayingState::GamePlaying);
}

TEST_F(BattleWorld, ALevelWithoutWavesIsWonOnTheSecondFrame) {
    configText = ConfigWithTable("<Level/>");
    // The scene is loaded directly and stepped one frame at a time, because the test depends on
    // counting frames from the load.
    runtime->LoadSceneNow("Battle");
    StepFrames(1);
    EXPECT_EQ(Scene().PlayingState(), PlayingState::GamePlaying);
    StepFrames(1);
    EXPECT_EQ(Scene().PlayingState(), PlayingState::GameWin);
    EXPECT_TRUE(LogContains("wave num:0"));
}

// Each case gives the level fought and the state of the AK-47 before it, then whether the weapon
// is unlocked by the win and how long the way out takes.
struct WinCase {
    int level;
    WeaponExistState ak47Before;
    bool bonus;
    float fadeAfter, mapAfter;  // seconds after the win
};

class WinTest : public BattleWorld, public ::testing::WithParamInterface<WinCase> {};

// The win: state, unlock, level number and save at once; the fade after 4 s (8 s with a new weapon),
// the map screen 1.5 s later.
TEST_P(WinTest, RaisesTheLevelSavesFadesAndLeavesForTheMap) {
    const WinCase c = GetParam();
    const std::string oneZombie =
        R"(<Level><Wave intermission="0"><Round intermission="0"><Enemy id="zombie" count="1" from="door"/></Round></Wave></Level>)";
    // Three identical level tables make the battle the same single zombie whichever of them the
    // level selects.
    configText = ConfigWithTable(oneZombie + oneZombie + oneZombie);
    beforeBattle = [&] {
        GameState& state = App().GetGameState();
        // The weapons have to be set up before the loop below can find the AK-47 and give it the
        // state of the case.
        state.InitWeapons();
        state.SetLevelNum(c.level);
        for (const auto& w : state.GetWeapons())
            if (w->Name() == "AK-47") w->SetExist(c.ak47Before);
    };
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Enemies().size() == 1; }, 1.0f));
    // Checked before the win, so that the file found afterwards must have been written by it.
    ASSERT_FALSE(std::filesystem::exists(App().SaveFilePath()));
    Enemies().clear();
    ASSERT_TRUE(StepUntil([&] { return Scene().PlayingState() == PlayingState::GameWin; }, 1.0f));
    const float wonAt = Now();
    EXPECT_EQ(App().GetGameState().LevelNum(), c.level + 1);
    EXPECT_TRUE(std::filesystem::exists(App().SaveFilePath()));
    EXPECT_TRUE(LogContains(c.bonus ? "Level 2 won, AK-47 unlocked" : fmt::format("Level {} won", c.level)));
    Weapon* bonus = Scene().BonusWeapon();
    // Compared as a yes or no, so a bonus weapon that should not be there fails the case just as a
    // missing one does.
    ASSERT_EQ(bonus != nullptr, c.bonus);
    if (bonus) {
        EXPECT_EQ(bonus->Name(), "AK-47");
        // The win takes the weapon from Locked to Unlocked; it does not become Owned.
        EXPECT_EQ(bonus->Exist(), WeaponExistState::Unlocked);
    }

    FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(StepUntil([&] { return fade->enableAlphaAnimation; }, 10.0f));
    EXPECT_NEAR(Now() - wonAt, c.fadeAfter, 0.02f);
    EXPECT_EQ(fade->animationSpeed, 1.0f);
    EXPECT_EQ(fade->endColor, engine::Color::Black());
    // The new-item panel is tried just for a bonus weapon. This scene has no object for it, so the
    // log line shows the attempt, and its absence shows that the other cases make none.
    EXPECT_EQ(LogContains("ArenaTriggerFromConfigScript: no \"SceneGUI\", the new-item panel is skipped"),
              c.bonus);
    EXPECT_FALSE(mapLoadedAt.has_value());
    ASSERT_TRUE(StepUntil([&] { return mapLoadedAt.has_value(); }, 3.0f));
    // Measured from the win and not from the fade: 4 + 1.5 = 5.5 seconds, or 8 + 1.5 = 9.5 with a
    // new weapon.
    EXPECT_NEAR(*mapLoadedAt - wonAt, c.mapAfter, 0.02f);
}

// The third case repeats level 2 with the AK-47 already owned: there is nothing to unlock, so the
// short delay applies again.
INSTANTIATE_TEST_SUITE_P(Levels, WinTest,
                         ::testing::Values(WinCase{1, WeaponExistState::Locked, false, 4.0f, 5.5f},
                                           // the AK-47 is given at level 2
                                           WinCase{2, WeaponExistState::Locked, true, 8.0f, 9.5f},
                                           WinCase{2, WeaponExistState::Owned, false, 4.0f, 5.5f}));

// A battle won at the top level leaves it there, and the save it makes still loads.
TEST_F(BattleWorld, AWinAtTheTopLevelKeepsItAndSaves) {
    // A level without waves is won without a fight, which leaves just the handling of the level
    // number and the save to look at.
    configText = ConfigWithTable("<Level/>");
    beforeBattle = [&] {
        App().GetGameState().InitWeapons();
        App().GetGameState().SetLevelNum(999);
    };
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return Scene().PlayingState() == PlayingState::GameWin; }, 1.0f));
    EXPECT_TRUE(LogContains("Level 999 won"));
    // The win raises the level by one elsewhere, but 999 must not become 1000.
    EXPECT_EQ(App().GetGameState().LevelNum(), 999);
    // Loading would pull the weapons from under the battle; whether it would load is enough.
    std::string why;
    EXPECT_TRUE(App().GetGameState().CanLoad(test_support::ReadWholeFile(App().SaveFilePath()), &why)) << why;
}

// With no fade object to wait for, the director logs it and carries on. The 7 seconds allowed are
// more than the 5.5 an ordinary win takes, so a director stuck on the missing fade would fail
// here.
TEST_F(BattleWorld, WinningWithoutACameraFadeStillLeavesForTheMap) {
    withFade = false;
    configText = ConfigWithTable("<Level/>");
    EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return mapLoadedAt.has_value(); }, 7.0f));
    EXPECT_TRUE(LogContains("ArenaTriggerFromConfigScript: no \"CameraFade\", the fade counts as done"));
    EXPECT_TRUE(LogContains("Level 1 won"));
}

}  // namespace
