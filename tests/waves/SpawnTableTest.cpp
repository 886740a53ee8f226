/*
 * Feeds small spawn tables as text to the reader and checks which level is chosen, how waves,
 * rounds and enemy entries keep their order, and what odd or missing input turns into. Bad values
 * do not stop the reading; a default stands in and the log names the problem, so result and log
 * are checked together. Captured lines pile up across loads, so the loops that check the log clear
 * it first.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>

#include "GameFixture.hpp"
#include "engine/Random.hpp"
#include "waves/GameParametersXML.hpp"

namespace {

using namespace Dreadkin;

// A table of `levels` levels; level n has one wave whose intermission is n, so a choice shows which.
std::string NumberedTable(int levels) {
    std::string text = "<Config><EnemySpawns>";
    for (int n = 1; n <= levels; ++n)
        text += fmt::format("<Level><Wave intermission=\"{}\"/></Level>", n);
    return text + "</EnemySpawns></Config>";
}

// The empty check must come before [0]. Numbered levels begin at 1, so for those tables 0 means no
// waves.
int ChosenLevel(const SpawnConfig& config) {
    return config.Waves().empty() ? 0 : static_cast<int>(config.Waves()[0].Intermission());
}

class SpawnTableTest : public test_support::GameFixture {
protected:
    // googletest builds a new fixture, and so a new reader, for each test. Within a test one
    // reader may load many tables, so no load may depend on the one before.
    GameParametersXML reader;
};

TEST_F(SpawnTableTest, LevelChoiceWithinAndPastTheTable) {
    struct Case {
        int tableLevels;
        int levelNum;
        int lowest, highest;  // the levels that may be played
    };
    // Levels below 1 play level 1 and levels in the table play themselves. Past the end the choice
    // is among the last ten: 25 levels give 25 - 9 = 16 up to 25, and a table of 4 has fewer than
    // ten, so its window starts at 1.
    const Case cases[] = {
        {25, 3, 3, 3}, {25, 1, 1, 1},  {25, 25, 25, 25}, {25, 40, 16, 25}, {25, 26, 16, 25},
        {25, 0, 1, 1}, {25, -4, 1, 1}, {4, 9, 1, 4},     {10, 11, 1, 10},
    };
    for (const Case& c : cases) {
        std::set<int> played;
        // Fixed seeds repeat the same draws on each run, and 200 are plenty to hit at most ten
        // levels.
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::Seed(seed);
            played.insert(ChosenLevel(reader.LoadFromText(NumberedTable(c.tableLevels), c.levelNum)));
        }
        const std::string what = fmt::format("level {} of {}", c.levelNum, c.tableLevels);
        // The set is sorted, so its ends are the lowest and highest level played. With both right,
        // a size of 25 - 16 + 1 = 10 leaves no gap between them.
        EXPECT_EQ(*played.begin(), c.lowest) << what;
        EXPECT_EQ(*played.rbegin(), c.highest) << what;
        // Past the end every level of the window comes up, drawn anew at every start.
        EXPECT_EQ(played.size(), static_cast<std::size_t>(c.highest - c.lowest + 1)) << what;
    }
}

TEST_F(SpawnTableTest, TheChosenIndexIsLoggedFromZero) {
    reader.LoadFromText(NumberedTable(25), 3);
    // Level 3 has index 2, written straight after the name without a space.
    EXPECT_TRUE(LogContains("levelNum2"));
    runtime->log().ClearCaptured();
    reader.Load({}, 1);
    // Stops the test before front() is called on an empty list. The clear above makes the front
    // line one from Load.
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().front(), "Load");
}

TEST_F(SpawnTableTest, LevelsAreCountedOverEveryEnemySpawnsInDocumentOrder) {
    const std::string text =
        "<Config><EnemySpawns><Level><Wave intermission=\"1\"/></Level></EnemySpawns>"
        "<Other><Level><Wave intermission=\"99\"/></Level></Other>"
        "<EnemySpawns><Level><Wave intermission=\"2\"/></Level></EnemySpawns></Config>";
    // Each mistake would give its own number: counting the Level under Other gives 99, and
    // stopping after the first EnemySpawns leaves one level, so level 2 would be past the end and
    // play 1.
    EXPECT_EQ(ChosenLevel(reader.LoadFromText(text, 2)), 2);
}

TEST_F(SpawnTableTest, WavesRoundsAndEntriesInDocumentOrder) {
    const std::string text = R"(<Config><EnemySpawns><Level>
        <Wave intermission="5">
          <Round intermission="2">
            <Enemy id="zombie" count="6" from="grave"/>
            <Enemy id="nurse" count="2" from="door"/>
          </Round>
          <Round intermission="0"><Enemy id="swat" count="1" from="door"/></Round>
        </Wave>
        <Wave intermission="8">
          <Round intermission="3">
            <Enemy id="boomer" count="3" from="grave"/><Enemy id="tank" count="1" from="door"/>
            <Enemy id="hunter" count="2" from="grave"/>
          </Round>
        </Wave>
      </Level></EnemySpawns></Config>)";
    // The waves differ in their rounds and entries, and no kind appears twice, so a swapped or
    // lost element shows as a wrong size, kind or count.
    const SpawnConfig config = reader.LoadFromText(text, 1);
    ASSERT_EQ(config.Waves().size(), 2u);
    const Wave& first = config.Waves()[0];
    EXPECT_EQ(first.Intermission(), 5.0f);
    ASSERT_EQ(first.Rounds().size(), 2u);
    EXPECT_EQ(first.Rounds()[0].Intermission(), 2.0f);
    ASSERT_EQ(first.Rounds()[0].EnemyInfos().size(), 2u);
    const EnemyInfo& nurses = first.Rounds()[0].EnemyInfos()[1];
    EXPECT_EQ(nurses.EType(), EnemyType::E_NURSE);
    EXPECT_EQ(nurses.Count(), 2);
    EXPECT_EQ(nurses.From(), SpawnFromType::Door);
    EXPECT_EQ(first.Rounds()[1].EnemyInfos()[0].EType(), EnemyType::E_SWAT);
    const Round& last = config.Waves()[1].Rounds()[0];
    ASSERT_EQ(last.EnemyInfos().size(), 3u);
    EXPECT_EQ(last.EnemyInfos()[0].EType(), EnemyType::E_BOOMER);
    EXPECT_EQ(last.EnemyInfos()[1].EType(), EnemyType::E_TANK);
    EXPECT_EQ(last.EnemyInfos()[2].EType(), EnemyType::E_HUNTER);
    EXPECT_EQ(last.EnemyInfos()[2].Count(), 2);
}

// An id that names no kind plays zombies and a source other than a door a grave, each with a line that
// names the value; the entry keeps its count and its place in the round.
TEST_F(SpawnTableTest, UnknownKindsPlayZombiesAndUnknownSourcesAGrave) {
    // Names match with their case: Zombie becomes a zombie only through the fallback, as its log
    // line shows, and Door becomes a grave.
    struct Case {
        const char* enemy;
        EnemyType kind;
        SpawnFromType from;
        const char* logged;
    } cases[] = {
        {R"(id="Zombie" count="3" from="door")", EnemyType::E_ZOMBIE, SpawnFromType::Door,
         "Enemy id=\"Zombie\" is no enemy kind, zombies are used"},
        {R"(id="ghoul" count="3" from="grave")", EnemyType::E_ZOMBIE, SpawnFromType::Grave,
         "Enemy id=\"ghoul\" is no enemy kind, zombies are used"},
        {R"(id="nurse" count="3" from="window")", EnemyType::E_NURSE, SpawnFromType::Grave,
         "Enemy from=\"window\" is neither grave nor door, a grave is used"},
        {R"(id="tank" count="3" from="Door")", EnemyType::E_TANK, SpawnFromType::Grave,
         "Enemy from=\"Door\" is neither grave nor door, a grave is used"},
        {R"(id="" count="3" from="")", EnemyType::E_ZOMBIE, SpawnFromType::Grave,
         "Enemy id=\"\" is no enemy kind, zombies are used"},
    };
    for (const Case& c : cases) {
        runtime->log().ClearCaptured();
        const std::string text = fmt::format(
            "<Config><EnemySpawns><Level><Wave intermission=\"1\"><Round intermission=\"0\"><Enemy {}/>"
            "<Enemy id=\"swat\" count=\"1\" from=\"door\"/></Round></Wave></Level></EnemySpawns></Config>",
            c.enemy);
        const SpawnConfig config = reader.LoadFromText(text, 1);
        const Round& round = config.Waves().at(0).Rounds().at(0);
        ASSERT_EQ(round.EnemyInfos().size(), 2u) << c.enemy;
        EXPECT_EQ(round.EnemyInfos()[0].EType(), c.kind) << c.enemy;
        EXPECT_EQ(round.EnemyInfos()[0].Count(), 3) << c.enemy;
        EXPECT_EQ(round.EnemyInfos()[0].From(), c.from) << c.enemy;
        // Were the odd entry dropped, the swat entry behind it would move to index 0.
        EXPECT_EQ(round.EnemyInfos()[1].EType(), EnemyType::E_SWAT) << c.enemy;
        EXPECT_TRUE(LogContains(c.logged)) << c.enemy;
    }
}

TEST_F(SpawnTableTest, OddAttributesReadAsZeroOrTheDefaultKind) {
    struct Case {
        const char* enemy;
        EnemyType kind;
        int count;
        SpawnFromType from;
        const char* logged;  // empty: nothing logged
    };
    // A count that is negative or no whole number becomes 0; 2.5 is not cut to 2. A missing id
    // plays a zombie and a missing from a grave, the same defaults as for unknown values.
    const Case cases[] = {
        {R"(id="zombie" count="3" from="door")", EnemyType::E_ZOMBIE, 3, SpawnFromType::Door, ""},
        {R"(id="nurse" count="-2" from="door")", EnemyType::E_NURSE, 0, SpawnFromType::Door, "is negative"},
        {R"(id="nurse" count="two" from="door")", EnemyType::E_NURSE, 0, SpawnFromType::Door,
         "Enemy count=\"two\" is not a whole number, 0 is used"},
        {R"(id="nurse" count="2.5" from="door")", EnemyType::E_NURSE, 0, SpawnFromType::Door,
         "not a whole number"},
        {R"(id="nurse" from="door")", EnemyType::E_NURSE, 0, SpawnFromType::Door,
         "Enemy has no count, 0 is used"},
        {R"(count="4" from="door")", EnemyType::E_ZOMBIE, 4, SpawnFromType::Door, "Enemy has no id"},
        {R"(id="swat" count="4")", EnemyType::E_SWAT, 4, SpawnFromType::Grave, "Enemy has no from"},
    };
    for (const Case& c : cases) {
        runtime->log().ClearCaptured();
        // Each case also carries a malformed intermission on the round, which must not cost the
        // round or its enemy: both are indexed below.
        const std::string text = fmt::format(
            "<Config><EnemySpawns><Level><Wave intermission=\"1\"><Round intermission=\"x\"><Enemy {}/>"
            "</Round></Wave></Level></EnemySpawns></Config>",
            c.enemy);
        const SpawnConfig config = reader.LoadFromText(text, 1);
        ASSERT_EQ(config.Waves().size(), 1u) << c.enemy;
        const Round& round = config.Waves()[0].Rounds()[0];
        EXPECT_EQ(round.Intermission(), 0.0f) << "a malformed intermission reads as 0";
        const EnemyInfo& info = round.EnemyInfos()[0];
        EXPECT_EQ(info.EType(), c.kind) << c.enemy;
        EXPECT_EQ(info.Count(), c.count) << c.enemy;
        EXPECT_EQ(info.From(), c.from) << c.enemy;
        if (*c.logged) {
            EXPECT_TRUE(LogContains(c.logged)) << c.enemy;
        }
    }
}

TEST_F(SpawnTableTest, AnEmptyOrBrokenTableHasNoWaves) {
    // The third text opens a Level but is cut off before it closes, and still counts as having
    // none. The log is cleared on each pass, so each text must bring its own line.
    for (const char* text :
         {"<Config/>", "<Config><EnemySpawns/></Config>", "<Config><EnemySpawns><Level>", ""}) {
        runtime->log().ClearCaptured();
        EXPECT_TRUE(reader.LoadFromText(text, 3).Waves().empty()) << text;
        EXPECT_TRUE(LogContains("GameParametersXML: the spawn table has no Level, the battle is won at once"))
            << text;
    }
}

}  // namespace
