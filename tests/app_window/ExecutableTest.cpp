#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

// How long a start or an end may take on a loaded machine under the sanitizer, in seconds; a healthy
// game takes a fraction of it.
constexpr double kLimit = 240.0;

// `dreadkin --window` as a player starts it, its sound going to a file.
class ExecutableTest : public ::testing::Test {
protected:
    std::unique_ptr<test_support::RunningGame> Start(std::vector<std::string> arguments) {
        const char* build = std::getenv("DREADKIN_BUILD_DIR");
        if (!build) return nullptr;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (scratch.path() / "sound.raw").c_str(), 1);
        arguments.insert(arguments.begin(), {"--window", "--data", (scratch.path() / "data").string()});
        auto game = std::make_unique<test_support::RunningGame>(build, arguments, scratch.path() / "log.txt");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        return game;
    }
    std::filesystem::path Settings() const {
        return scratch.path() / "data" / "persistent" / "settings.json";
    }

    test_support::ScratchFolder scratch;
};

TEST_F(ExecutableTest, PlaysTheFramesItIsGivenInAWindow) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    const auto game = Start({"--scene", "Dreadkin_Arena", "--frames", "60"});
    ASSERT_TRUE(game && game->started());
    EXPECT_EQ(game->WaitForExit(kLimit), 0);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
    EXPECT_GT(std::filesystem::file_size(scratch.path() / "sound.raw"), 0u) << "the battle music played";
}

TEST_F(ExecutableTest, ClosingTheWindowQuitsAndWritesTheSettings) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    const auto game = Start({"--scene", "Dreadkin_Arena"});
    ASSERT_TRUE(game && game->started());
    // It plays until it is closed; an interrupt reaches it as a request to close.
    ASSERT_TRUE(game->WaitForLogLine("Wave 1", kLimit)) << "the battle did not begin";
    EXPECT_TRUE(game->Running()) << "still playing";
    game->Signal(SIGINT);
    EXPECT_EQ(game->WaitForExit(kLimit), 0);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
}

}  // namespace
