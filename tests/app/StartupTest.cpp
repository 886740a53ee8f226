#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "GccBug105651.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::RunBuiltGame;

std::string Quoted(const fs::path& path) {
    DREADKIN_GCC_BUG_105651_BEGIN
    return "'" + path.string() + "'";
    DREADKIN_GCC_BUG_105651_END
}

// Every way a run could start outside what it can handle ends before the game does: a message and exit 2,
// nothing written to the data folder.
TEST(Startup, RunsItCannotHandleExitWithTwoAndAMessage) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path plainFile = scratch.path() / "plain";
    std::ofstream(plainFile) << "not a folder";
    const fs::path late = scratch.path() / "late.txt";
    std::ofstream(late) << "1e9 down 0 10 10\n";
    const fs::path longDrag = scratch.path() / "drag.txt";
    std::ofstream(longDrag) << "0 down 0 10 10\n0.1 drag 0 20 20 3e7\n";
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--dt 0.0005", "--dt needs a number of seconds from 0.001 to 0.25, got 0.0005"},
        {"--dt 10", "--dt needs a number of seconds from 0.001 to 0.25, got 10"},
        {"--screen 9000x640", "--screen needs WIDTHxHEIGHT of 1 to 8192 pixels each, got 9000x640"},
        {"--data ''", "--data needs a folder, got an empty name"},
        {"--input " + Quoted(scratch.path()), "' is a folder, not a file"},
        {"--input /dev/zero", "cannot read input script: '/dev/zero' is larger than 16777216 bytes"},
        {"--input " + Quoted(late), "the input script's last event at 1e+09 s needs more frames"},
        {"--input " + Quoted(longDrag) + " --dt 0.001",
         "needs more frames than a run can count at --dt 0.001"},
        {"--date 2025-13-01", "--date needs a day as YYYY-MM-DD, got 2025-13-01"},
    };
    for (const Case& c : cases) {
        const auto run = RunBuiltGame("--data " + Quoted(data) + " " + c.arguments);
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 2) << c.arguments;
        EXPECT_NE(run->err.find(c.message), std::string::npos) << c.arguments << "\n" << run->err;
        EXPECT_TRUE(run->out.empty()) << c.arguments << "\n" << run->out;
        EXPECT_FALSE(fs::exists(data)) << c.arguments;
    }
}

TEST(Startup, ADataFolderThatCannotTakeFilesIsFoundBeforeAnyPlay) {
    test_support::ScratchFolder scratch;
    const fs::path plainFile = scratch.path() / "plain";
    std::ofstream(plainFile) << "not a folder";
    const fs::path persistentIsAFile = scratch.path() / "root";
    fs::create_directories(persistentIsAFile);
    std::ofstream(persistentIsAFile / "persistent") << "in the way";
    struct Case {
        fs::path data;
        std::string message;
    } cases[] = {
        {plainFile, "cannot make the folder '" + plainFile.string() + "/persistent': Not a directory"},
        {persistentIsAFile,
         "cannot make the folder '" + persistentIsAFile.string() + "/persistent': Not a directory"},
        // Nothing can be made under /proc, not even by root.
        {"/proc/dreadkin-data", "cannot make the folder '/proc/dreadkin-data/persistent'"},
    };
    for (const Case& c : cases) {
        const auto run = RunBuiltGame("--frames 2 --data " + Quoted(c.data));
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 2) << c.data;
        EXPECT_NE(run->err.find("dreadkin: the data folder '" + c.data.string() +
                                "' cannot hold the game's saves: " + c.message),
                  std::string::npos)
            << run->err;
        EXPECT_TRUE(run->out.empty()) << run->out;
    }
    std::ifstream in(plainFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
}

// The ad layer's debug line carries the date: taken from --date, a run prints the same log on any day.
TEST(Startup, TheDateTheGameReportsIsTheOneItIsGiven) {
    test_support::ScratchFolder scratch;
    const std::string arguments = "--frames 3 --date 2031-05-06 --data " + Quoted(scratch.path() / "data");
    const auto first = RunBuiltGame(arguments);
    if (!first) GTEST_SKIP() << "run through ctest";
    ASSERT_EQ(first->exitCode, 0) << first->err;
    EXPECT_NE(first->out.find("VideoAdsSample 2031-05-06: Initializing video ads"), std::string::npos)
        << first->out;
    fs::remove_all(scratch.path() / "data");
    const auto second = RunBuiltGame(arguments);
    EXPECT_EQ(second->out, first->out);
}

// An interrupt is a request to stop: the run ends as after its last frame, exit 0 and the settings
// written, whenever it comes.
TEST(Startup, AnInterruptEndsTheRunWithTheSettingsWritten) {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    if (!build) GTEST_SKIP() << "run through ctest";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        test_support::ScratchFolder scratch;
        const fs::path data = scratch.path() / "data";
        // Limits in seconds for a loaded machine under the sanitizer; a healthy run takes a fraction.
        test_support::RunningGame game(
            build, {"--scene", "Dreadkin_Arena", "--frames", "2000000000", "--data", data.string()},
            scratch.path() / "log.txt");
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.WaitForLogLine("Wave 1", 240.0)) << "the battle did not begin";
        game.Signal(signal);
        EXPECT_EQ(game.WaitForExit(240.0), 0);
        EXPECT_TRUE(fs::exists(data / "persistent" / "settings.json"));
    }
}

}  // namespace
