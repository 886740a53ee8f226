#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

// The README's run command: level 1 of the arena from its input script, won, and the same log twice.
TEST(ScriptedBattle, TheArenaScriptWinsLevelOneWithTheSameLogEachTime) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder first;
    // The run script's day: the log carries the date.
    const std::string play = std::string("--scene Dreadkin_Arena --date 2000-01-01 --input '") +
                             DREADKIN_TEST_ASSETS_DIR + "/input/arena-level1.txt' --frames 3404 --data ";
    // One folder name for both runs: the log names where the game saves.
    const std::string a = test_support::RunBuiltGame(play + "'" + first.path().string() + "'")->out;
    std::filesystem::remove_all(first.path());
    const std::string b = test_support::RunBuiltGame(play + "'" + first.path().string() + "'")->out;
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    std::size_t at = 0;
    for (const char* line : {"wave num:2\n", "Wave 1\n", "Round 1\n", "Round 2\n", "Wave 2\n", "Round 3\n",
                             "Round 4\n", "Level 1 won\n", "Map screen: mission 2\n"}) {
        at = a.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "missing or out of order";
    }
}

}  // namespace
