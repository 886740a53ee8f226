#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameFixture.hpp"
#include "GameProcess.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"

namespace {

namespace fs = std::filesystem;

// The walk; with `frames`, only that many frames of it.
std::string Walk(const fs::path& data, int frames = 0) {
    return test_support::RunGameExecutable(
        DREADKIN_TEST_BUILD_DIR, std::string("--input '") + DREADKIN_TEST_ASSETS_DIR +
                                     "/input/front-end-walk.txt' --data '" + data.string() + "'" +
                                     (frames > 0 ? " --frames " + std::to_string(frames) : std::string()));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each line in the order given, each after the one before.
void ExpectInOrder(const std::string& log, std::initializer_list<std::string> lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find(line + "\n", at);
        ASSERT_NE(found, std::string::npos) << '"' << line << "\" missing or out of order";
        at = found + line.size();
    }
}

// The walk of the input script: from the first scene through the start menu, the map screen, the tutorial
// of a new game and a won level 1 of the arena back to the map screen, into the armoury for one upgrade
// and back to the map screen, as the executable plays it.
class FrontEndWalkTest : public test_support::GameFixture {
protected:
    fs::path SaveIn(const fs::path& data) const {
        return data / "persistent" / Dreadkin::GameApp::kSaveFileName;
    }
    // The save the walk left, read by a fresh core.
    Dreadkin::GameState& Decode(const fs::path& save) {
        fs::create_directories(runtime->persistentDataPath());
        fs::copy_file(save, Dreadkin::GameApp::GetInstance().SaveFilePath(),
                      fs::copy_options::overwrite_existing);
        StartGame();
        EXPECT_TRUE(Dreadkin::GameApp::GetInstance().Load()) << "the save decodes";
        return Dreadkin::GameApp::GetInstance().GetGameState();
    }
    void ExpectTheWalk(const std::string& log) {
        ExpectInOrder(
            log, {"Start menu", "Init Weapons", "Map screen: mission 1",
                  // the tutorial's battle, then the arena's with its waves
                  "start", "start", "wave num:2", "Wave 1", "Wave 2", "Level 1 won", "Map screen: mission 2",
                  "Armoury", "upgrade", "Save", "Save", "Map screen: mission 2"});
    }
};

TEST_F(FrontEndWalkTest, ANewGameWinsLevelOneAndComesBackToTheMapWithLevelTwoSaved) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const std::string log = Walk(data);
    ASSERT_FALSE(log.empty());
    ExpectTheWalk(log);
    ASSERT_TRUE(fs::exists(SaveIn(data)));

    // The same walk again prints the same log.
    const fs::path saved = scratch.path() / "walk.game";
    fs::copy_file(SaveIn(data), saved);
    fs::remove_all(data);
    EXPECT_EQ(Walk(data), log);

    const Dreadkin::GameState& state = Decode(saved);
    EXPECT_EQ(state.LevelNum(), 2);
    EXPECT_FALSE(state.FirstTimeGame()) << "the tutorial is behind";
    EXPECT_GT(state.GetCash() + 300, 2000) << "the kills paid, the upgrade too";
    EXPECT_FALSE(state.GetWeapons().empty());
}

TEST_F(FrontEndWalkTest, TheArmouryUpgradeIsSavedWithTheCashItCost) {
    test_support::ScratchFolder scratch;
    // Up to the map screen of mission 2 (from 80.67 s), before the shop button (at 83.69 s): the save of
    // the won level.
    const fs::path before = scratch.path() / "before";
    const std::string first = Walk(before, 4920);
    ASSERT_NE(first.find("Map screen: mission 2\n"), std::string::npos);
    ASSERT_EQ(first.find("Armoury\n"), std::string::npos);
    const fs::path won = scratch.path() / "won.game";
    fs::copy_file(SaveIn(before), won);
    const fs::path after = scratch.path() / "after";
    Walk(after);
    const fs::path upgraded = scratch.path() / "upgraded.game";
    fs::copy_file(SaveIn(after), upgraded);

    const Dreadkin::GameState& was = Decode(won);
    const int cash = was.GetCash();
    ASSERT_EQ(was.GetWeapons().front()->Name(), "MP5");
    EXPECT_EQ(was.GetWeapons().front()->DamageLevel(), 0);
    EXPECT_FLOAT_EQ(was.GetWeapons().front()->Damage(), 12.0f);

    Dreadkin::GameApp::ResetInstanceForTests();
    const Dreadkin::GameState& now = Decode(upgraded);
    EXPECT_EQ(now.GetCash(), cash - 300) << "the first damage upgrade of the MP5 costs 300";
    EXPECT_EQ(now.GetWeapons().front()->DamageLevel(), 1);
    EXPECT_FLOAT_EQ(now.GetWeapons().front()->Damage(), 13.2f);
    EXPECT_EQ(now.LevelNum(), 2);
    for (const auto& w : now.GetWeapons()) {
        if (w->Name() == "MP5") continue;
        EXPECT_EQ(w->DamageLevel() + w->FrequencyLevel() + w->AccuracyLevel(), 0) << w->Name();
    }
}

TEST_F(FrontEndWalkTest, OverATruncatedSaveTheDamagedBytesAreKeptAndANewGameIsPlayed) {
    // A real save, cut in half.
    StartGame();
    Dreadkin::GameState& old = Dreadkin::GameApp::GetInstance().GetGameState();
    old.InitWeapons();
    old.SetLevelNum(7);
    ASSERT_TRUE(Dreadkin::GameApp::GetInstance().Save());
    std::string bytes = ReadBytes(Dreadkin::GameApp::GetInstance().SaveFilePath());
    bytes.resize(bytes.size() / 2);
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data / "persistent");
    std::ofstream(SaveIn(data), std::ios::binary) << bytes;

    const std::string log = Walk(data);
    ASSERT_FALSE(log.empty());
    const fs::path kept = SaveIn(data).string() + ".damaged";
    // Told when the core reads it first, kept aside when START reads it again.
    ExpectInOrder(log, {"Load" + SaveIn(data).string() + " error",
                        "The save " + SaveIn(data).string() +
                            " was not loaded (a count of 13 weapons), so the game goes on as a new one",
                        "Start menu", "Load" + SaveIn(data).string() + " error",
                        "The damaged save is kept as " + kept.string(), "Init Weapons"});
    ExpectTheWalk(log);
    EXPECT_EQ(ReadBytes(kept), bytes) << "no byte of the damaged save is lost";

    Dreadkin::GameApp::ResetInstanceForTests();
    EXPECT_EQ(Decode(SaveIn(data)).LevelNum(), 2) << "a new game, one level won";
}

}  // namespace
