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
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Every Level of the spawn table gone, the table itself kept.
std::string WithoutLevels(const std::string& text) {
    const std::size_t from = text.find("<Level>");
    const std::size_t to = text.rfind("</Level>") + 8;
    return text.substr(0, from) + text.substr(to);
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
    if (!played) GTEST_SKIP() << "run through ctest";
    ASSERT_EQ(played->exitCode, 0) << played->err;
    ASSERT_TRUE(fs::exists(save)) << played->out;
    const std::string saved = ReadWholeFile(save);

    const std::string config = ReadWholeFile(fs::path(DREADKIN_TEST_ASSETS_DIR) / "text" / "config.xml");
    const std::string mp5 = "<Weapon name=\"MP5\"";
    struct Case {
        const char* what;
        std::string text;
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
         "<Frequency> reaches 0 at upgrade level 4 of 5; it must stay above 0"},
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
    for (const Case& c : cases) {
        const fs::path overlay = scratch.path() / "overlay";
        fs::remove_all(overlay);
        fs::create_directories(overlay / "text");
        WriteWholeFile(overlay / "text" / "config.xml", c.text);
        const auto run =
            test_support::RunBuiltGameWithAssets(overlay.string(), "--frames 30 --data " + Quoted(data));
        EXPECT_EQ(run->exitCode, 3) << c.what << "\n" << run->err;
        EXPECT_NE(run->err.find("text/config.xml: line "), std::string::npos) << c.what << "\n" << run->err;
        EXPECT_NE(run->err.find(c.named), std::string::npos) << c.what << "\n" << run->err;
        EXPECT_EQ(ReadWholeFile(save), saved) << c.what;
        for (const auto& entry : fs::directory_iterator(save.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
                << c.what << ": " << entry.path();
    }
    // The same save under the shipped configuration still loads.
    const auto run = test_support::RunBuiltGame("--frames 30 --data " + Quoted(data));
    EXPECT_EQ(run->exitCode, 0) << run->err;
    EXPECT_EQ(run->out.find("Load" + save.string() + " error"), std::string::npos) << run->out;
}

}  // namespace
