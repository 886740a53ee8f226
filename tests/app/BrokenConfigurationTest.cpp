/*
 * Starts the built game with damaged copies of its configuration and checks that it refuses them
 * without touching the player's save. A first run under the shipped configuration produces a real
 * save, whose bytes are kept for comparison. Each damaged text then goes into an overlay folder
 * and the game runs again on the same data folder. The exit code, the message and the save are
 * checked after each run. A last run under the shipped configuration shows that the save is still
 * usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Quoted;
using test_support::ReadWholeFile;
using test_support::WriteWholeFile;

// The shipped configuration with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // A pattern that is not found fails the test, since the case would otherwise run an undamaged
    // configuration. The check is not a fatal one because googletest's ASSERT macros cannot be
    // used in a function that returns a value; the guard below then keeps replace from throwing on
    // npos.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Every Level of the spawn table gone, the table itself kept.
std::string WithoutLevels(const std::string& text) {
    // Cuts from the first opening tag to the end of the last closing tag; 8 is the length of
    // "</Level>". The tags around the levels stay, so the table is present but empty.
    const std::size_t from = text.find("<Level>");
    const std::size_t to = text.rfind("</Level>") + 8;
    return text.substr(0, from) + text.substr(to);
}

// The shipped configuration with `extra` weapons like the MP5 (each under a name of its own) added at
// the end of the list.
std::string WithMoreWeapons(const std::string& text, int extra) {
    // The copy runs from the opening tag through the closing one, whose length is 9. Whole
    // elements are needed, because the result must fail on the number of weapons and not on a
    // missing part.
    const std::size_t from = text.find("<Weapon name=\"MP5\"");
    const std::size_t to = text.find("</Weapon>", from) + 9;
    const std::string mp5 = text.substr(from, to - from);
    std::string more;
    // The names become "MP5 0", "MP5 1" and so on; with equal names the duplicate check could
    // answer before the limit on the count.
    for (int i = 0; i < extra; ++i)
        more += Replaced(mp5, "name=\"MP5\"", "name=\"MP5 " + std::to_string(i) + "\"") + "\n";
    return Replaced(text, "</Weapons>", more + "</Weapons>");
}

// A configuration that the game would misread costs nothing: the run exits 3 naming the element before
// any save is read or written, so the player's save keeps every byte and nothing is put aside.
TEST(BrokenConfiguration, ExitsThreeNamingTheElementAndLeavesTheSaveAlone) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path save = data / "persistent" / "MySavedGame.game";
    // A save the game itself wrote: the front-end walk chooses a map, which saves, before 8 s.
    const auto played = test_support::RunBuiltGame(
        "--frames 480 --input " +
        Quoted(fs::path(DREADKIN_TEST_ASSETS_DIR) / "input" / "front-end-walk.txt") + " --data " +
        Quoted(data));
    // No result means that the built game could not be started from here, so there is nothing to
    // test.
    if (!played) GTEST_SKIP() << "run through ctest";
    ASSERT_EQ(played->exitCode, 0) << played->err;
    ASSERT_TRUE(fs::exists(save)) << played->out;
    // Read once, before any damaged configuration is used, so that it stays the reference for all
    // the runs below.
    const std::string saved = ReadWholeFile(save);

    const std::string config = ReadWholeFile(fs::path(DREADKIN_TEST_ASSETS_DIR) / "text" / "config.xml");
    // The tag is left open after the name, which lets a case append a second name attribute to it.
    const std::string mp5 = "<Weapon name=\"MP5\"";
    struct Case {
        const char* what;
        // Some values break a limit only after a calculation. Damage 900000 with factor 0.1 gives
        // 990000 at level 1, still allowed, and 1089000 at level 2, over 1000000. The drag limit
        // is the walk speed 6 less 0.1, so 5.9. The shipped list has 13 weapons, so 1000 - 13 + 1
        // = 988 copies make 1001, one more than a save keeps.
        std::string text;
        // Holds only a part of the message. It may begin after a long name or stop before a value
        // ends: the count row puts "many" in front of the old number, and the expected text leaves
        // that number out. The byte C7, which starts a two-byte UTF-8 sequence but is followed by
        // a quote, must be printed as the four characters \xC7.
        std::string named;  // in the message on standard error
    } cases[] = {
        {"two weapons named MP5", Replaced(config, "<Weapon name=\"M4\"", mp5),
         "<Weapon name=\"MP5\"> is a second weapon of that name"},
        {"a weapon without a name", Replaced(config, "<Weapon name=\"M4\"", "<Weapon name=\"\""),
         "<Weapon name=\"\"> has no name"},
        {"no MP5", Replaced(config, mp5, "<Weapon name=\"MP6\""), "<Config> has no <Weapon name=\"MP5\">"},
        {"no Chainsaw", Replaced(config, "<Weapon name=\"Chainsaw\"", "<Weapon name=\"Saw\""),
         "<Config> has no <Weapon name=\"Chainsaw\">"},
        {"a name that is not UTF-8", Replaced(config, "<Weapon name=\"AUG\"", "<Weapon name=\"AU\xC7\""),
         "<Weapon name=\"AU\\xC7\"> has a name that is not UTF-8"},
        {"a maximum level of -4", Replaced(config, "maxLevel=\"10\"", "maxLevel=\"-4\""),
         "<Damage> maxLevel=\"-4\" is outside from 0 to 100"},
        {"no Level in the spawn table", WithoutLevels(config),
         "<Config> has a spawn table without any <Level>, so every battle would be won at once"},
        {"start money that is no number", Replaced(config, "startMoney=\"2000\"", "startMoney=\"abc\""),
         "<Global> startMoney=\"abc\" is not a whole number"},
        {"the player's hit points not a number", Replaced(config, "hp=\"100\" walkSpeed=\"6\"", "hp=\"nan\""),
         "<Player> hp=\"nan\" is not a number"},
        {"no tank", Replaced(config, "<Monster name=\"Tank\"", "<Monster name=\"Tanks\""),
         "<Config> has no <Monster name=\"Tank\">"},
        {"more starting rounds than a weapon holds",
         Replaced(config, "initBullet=\"300\"", "initBullet=\"10000\""),
         "<Weapon name=\"MP5\"> initBullet=\"10000\" is outside from 0 to 9999"},
        {"a weapon kind misspelt", Replaced(config, "type=\"Rifle\"", "type=\"Rifel\""),
         "<Weapon name=\"MP5\"> type=\"Rifel\" is none of Rifle"},
        {"no enemy ever spawns", Replaced(config, "enemyLimit=\"20\"", "enemyLimit=\"0\""),
         "<Global> enemyLimit=\"0\" is outside 1 or more"},
        {"a fire interval upgraded to nothing",
         Replaced(config, "<Frequency base=\"0.12\" upFactor=\"0.05\"",
                  "<Frequency base=\"0.12\" upFactor=\"0.5\""),
         "<Frequency> reaches 0 at upgrade level 4 of 5; it must stay from 0.001 to 3600 seconds"},
        // Not well-formed XML, which pugixml reads without a word.
        {"a repeated attribute", Replaced(config, mp5, mp5 + " name=\"X\""),
         "line 31: <Weapon name=\"MP5\"> repeats the attribute name, which is not well-formed XML"},
        {"an element after the root", config + "<Extra/>\n",
         "line 859: <Extra> after the root element is not well-formed XML"},
        {"text after the root", config + "\n\n  ]]> left over",
         "line 861: text after the root element is not well-formed XML"},
        // What a save can hold.
        {"a weapon name longer than a save keeps",
         Replaced(config, "<Weapon name=\"M4\"", "<Weapon name=\"" + std::string(256, 'M') + "\""),
         "> has a name of 256 bytes; a weapon name is at most 255"},
        {"more weapons than a save keeps", WithMoreWeapons(config, 1000 - 13 + 1),
         "> is weapon 1001 of 1001; the game keeps at most 1000"},
        // What the weapons' arithmetic holds at every upgrade level.
        {"damage past the most a weapon deals",
         Replaced(config, "<Damage base=\"12\"", "<Damage base=\"2e6\""),
         "<Damage> base=\"2e6\" is outside from 0.001 to 1000000"},
        {"damage upgraded past the most",
         Replaced(config, "<Damage base=\"12\" upFactor=\"0.1\"", "<Damage base=\"900000\" upFactor=\"0.1\""),
         "<Damage> reaches 1089000 at upgrade level 2 of 10; it must stay from 0.001 to 1000000"},
        {"damage of almost nothing", Replaced(config, "<Damage base=\"12\"", "<Damage base=\"1.4e-45\""),
         "<Damage> base=\"1.4e-45\" is outside from 0.001 to 1000000"},
        {"a fire interval of almost nothing",
         Replaced(config, "<Frequency base=\"0.12\"", "<Frequency base=\"1.4e-45\""),
         "<Frequency> base=\"1.4e-45\" is outside from 0.001 to 3600 seconds"},
        {"accuracy past the most", Replaced(config, "<Accuracy base=\"60\"", "<Accuracy base=\"1e30\""),
         "<Accuracy> base=\"1e30\" is outside from 0 to 1000000"},
        // What the battle's arithmetic holds.
        {"a monster of endless hit points",
         Replaced(config, "walkSpeed=\"3\" hp=\"100\"", "walkSpeed=\"3\" hp=\"1e37\""),
         "<Monster name=\"Zombie\"> hp=\"1e37\" is outside above 0 and at most 1000000"},
        {"a monster's blow past any player", Replaced(config, "damage=\"8\"", "damage=\"3e38\""),
         "<Monster name=\"Zombie\"> damage=\"3e38\" is outside from 0 to 1000000"},
        {"a monster that crosses the map in a frame",
         Replaced(config, "walkSpeed=\"3\" hp=\"100\"", "walkSpeed=\"1e30\" hp=\"100\""),
         "<Monster name=\"Zombie\"> walkSpeed=\"1e30\" is outside above 0 and at most 1000"},
        {"a rocket that crosses the map in a frame", Replaced(config, "flySpeed=\"40\"", "flySpeed=\"1e30\""),
         "flySpeed=\"1e30\" is outside from 0 to 1000"},
        {"a player of endless hit points",
         Replaced(config, "hp=\"100\" walkSpeed=\"6\"", "hp=\"1e37\" walkSpeed=\"6\""),
         "<Player> hp=\"1e37\" is outside above 0 and at most 1000000"},
        {"a player who barely walks", Replaced(config, "walkSpeed=\"6\"", "walkSpeed=\"1e-45\""),
         "<Player> walkSpeed=\"1e-45\" is outside from 0.1 to 1000"},
        {"a weapon that makes the player stand",
         Replaced(config, "moveSpeedDrag=\"0.2\"", "moveSpeedDrag=\"6\""),
         "<Weapon name=\"MP5\"> moveSpeedDrag=\"6\" is outside from 0 to 5.9 (the walk speed 6 less 0.1)"},
        {"a weapon that makes the player walk backwards",
         Replaced(config, "moveSpeedDrag=\"0.2\"", "moveSpeedDrag=\"7\""),
         "<Weapon name=\"MP5\"> moveSpeedDrag=\"7\" is outside from 0 to 5.9"},
        {"an armour level the price loop cannot reach",
         Replaced(config, "maxArmorLevel=\"5\"", "maxArmorLevel=\"2147483647\""),
         "<Player> maxArmorLevel=\"2147483647\" is outside from 0 to 100"},
        {"an enemy count that is no number", Replaced(config, "count=\"", "count=\"many"),
         "<Enemy> count=\"many"},
        {"a weapon without its loot window",
         Replaced(config, "<Loot giveAtWave=\"0\" fromWave=\"1\"", "<Lot "),
         "<Weapon name=\"MP5\"> has no <Loot>"},
        {"a new game's first slot on a locked weapon",
         Replaced(config, "startEquip=\"2\"", "startEquip=\"0\""),
         "<Weapon name=\"MP5\"> starts locked, but a new game puts it (weapon 1 of the list) in a battle "
         "slot"},
    };
    // The checks in this loop are not fatal, so one wrong message does not hide the results of the
    // later rows; the label in what tells them apart.
    for (const Case& c : cases) {
        const fs::path overlay = scratch.path() / "overlay";
        // Emptied for each row, so the overlay holds this row's configuration and nothing else.
        fs::remove_all(overlay);
        fs::create_directories(overlay / "text");
        WriteWholeFile(overlay / "text" / "config.xml", c.text);
        const auto run =
            test_support::RunBuiltGameWithAssets(overlay.string(), "--frames 30 --data " + Quoted(data));
        // The run uses the data folder with the real save, so a game that went on past the bad
        // configuration could change that save and be noticed below.
        EXPECT_EQ(run->exitCode, 3) << c.what << "\n" << run->err;
        // The message must also give the file and a line, so that whoever edits the configuration
        // can find the element.
        EXPECT_NE(run->err.find("text/config.xml: line "), std::string::npos) << c.what << "\n" << run->err;
        EXPECT_NE(run->err.find(c.named), std::string::npos) << c.what << "\n" << run->err;
        // Compares the full contents, so even a save rewritten with different bytes of the same
        // length is caught.
        EXPECT_EQ(ReadWholeFile(save), saved) << c.what;
        // An unchanged save is not enough: a copy put aside under a ".damaged" name would mean
        // that the game had judged the save while its configuration was wrong.
        for (const auto& entry : fs::directory_iterator(save.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
                << c.what << ": " << entry.path();
    }
    // The same save under the shipped configuration still loads.
    const auto run = test_support::RunBuiltGame("--frames 30 --data " + Quoted(data));
    EXPECT_EQ(run->exitCode, 0) << run->err;
    // The exit code alone would not show a rejected save, so the output is searched for the load
    // error with this save's path.
    EXPECT_EQ(run->out.find("Load" + save.string() + " error"), std::string::npos) << run->out;
}

}  // namespace
