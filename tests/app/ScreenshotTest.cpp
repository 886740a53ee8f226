#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Quoted;
using test_support::WriteWholeFile;

int RunGame(const std::string& arguments) {
    return test_support::RunBuiltGame(arguments)->exitCode;
}

TEST(Screenshot, WritesTheLastFrameOrExitsWithTwo) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder scratch;
    std::string data = "--data '" + (scratch.path() / "data").string() + "' --frames 3 --screen 96x64";
    auto shot = scratch.path() / "shot.png";
    EXPECT_EQ(RunGame(data + " --screenshot '" + shot.string() + "'"), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 8u);

    EXPECT_EQ(RunGame(data + " --screenshot '" + (scratch.path() / "missing" / "shot.png").string() + "'"),
              2);
}

// A picture that cannot be written costs nothing else: the settings are written all the same and every
// failure is told. A settings write that fails too outweighs the picture: exit 4.
TEST(Screenshot, APictureThatFailsStillLeavesTheSettingsWritten) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path settings = data / "persistent" / "settings.json";
    const std::string arguments = "--frames 3 --screen 96x64 --data " + Quoted(data) + " --screenshot " +
                                  Quoted(scratch.path() / "missing" / "shot.png");
    // The launcher puts a folder where the settings' temporary of the id it hands on would go.
    const std::string blockSettings = "sh -c 'mkdir -p " + (data / "persistent").string() + " && mkdir " +
                                      settings.string() + ".$$.tmp && exec \"$0\" \"$@\"'";
    struct Case {
        const char* what;
        std::string launcher;
        int exitCode;
        bool settingsWritten;
        std::string settingsMessage;
    } cases[] = {
        {"the picture alone fails", "", 2, true, ""},
        {"the settings fail too", blockSettings, 4, false, "dreadkin: Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        const auto run = test_support::RunBuiltGameThrough(c.launcher, arguments);
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, c.exitCode) << run->err;
        EXPECT_NE(run->err.find("dreadkin: cannot write the screenshot " +
                                (scratch.path() / "missing" / "shot.png").string()),
                  std::string::npos)
            << run->err;
        EXPECT_EQ(fs::is_regular_file(settings), c.settingsWritten);
        if (!c.settingsMessage.empty()) {
            EXPECT_NE(run->err.find(c.settingsMessage), std::string::npos) << run->err;
        }
    }
}

// What is put at the picture's name or on its way while the game plays is met when the picture is
// written: a link or a FIFO at the name is replaced by the picture, neither written through nor waited on,
// and a folder that has come to lead into the data folder takes no picture (exit 2, the settings written
// all the same). Each change is made once the game holds its data folder, then the game is interrupted.
TEST(Screenshot, WhatComesToStandAtThePictureDuringTheRunIsMetWhenItIsWritten) {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    if (!build) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path persistent = data / "persistent";
    const fs::path save = persistent / "MySavedGame.game";
    const fs::path shots = scratch.path() / "shots";
    // A save of the game's own, which the picture must never replace.
    const fs::path script = scratch.path() / "level-up.txt";
    WriteWholeFile(script, "0.2 key N\n0.3 keyup N\n");
    const auto earlier = test_support::RunBuiltGame("--scene Dreadkin_Arena --input " + Quoted(script) +
                                                    " --data " + Quoted(data));
    ASSERT_EQ(earlier->exitCode, 0) << earlier->err;
    const std::string saved = test_support::ReadWholeFile(save);
    ASSERT_FALSE(saved.empty());
    struct Case {
        const char* what;
        fs::path shot;
        std::function<void()> change;
        int exitCode;
        std::string err;
    } cases[] = {
        {"a hard link to the save made at its name", shots / "hard.png",
         [&] { fs::create_hard_link(save, shots / "hard.png"); }, 0, ""},
        {"a link to the save made at its name", shots / "soft.png",
         [&] { fs::create_symlink(save, shots / "soft.png"); }, 0, ""},
        {"a FIFO made at its name", shots / "fifo.png",
         [&] { ASSERT_EQ(mkfifo((shots / "fifo.png").c_str(), 0644), 0); }, 0, ""},
        {"its folder turned into a link to the persistent folder", shots / "shot.png",
         [&] {
             fs::rename(shots, scratch.path() / "shots.old");
             fs::create_directory_symlink(persistent, shots);
         },
         2,
         "dreadkin: the screenshot " + (shots / "shot.png").string() + " would be written into '" +
             persistent.string() + "', which holds the game's files\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& folder : {shots, scratch.path() / "shots.old"})
            fs::remove_all(folder);
        fs::create_directories(shots);
        fs::remove(persistent / "settings.json");
        test_support::RunningGame game(build,
                                       {"--scene", "MapUI", "--frames", "2000000000", "--screen", "96x64",
                                        "--data", data.string(), "--screenshot", c.shot.string()},
                                       scratch.path() / "log.txt");
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.WaitUntilItHoldsItsDataFolder(240.0)) << "the game did not start";
        c.change();
        game.Signal(SIGTERM);
        // A game that waits on a FIFO hears no interrupt: killed at the limit, it shows no exit code.
        EXPECT_EQ(game.WaitForExit(240.0), c.exitCode);
        EXPECT_EQ(game.Errors(), c.err);
        EXPECT_EQ(test_support::ReadWholeFile(save), saved) << "the save is untouched";
        EXPECT_TRUE(fs::is_regular_file(persistent / "settings.json")) << "the settings are written";
        if (c.exitCode == 0) {
            // Read only as a file: a FIFO left there would wait for a writer.
            const bool file = fs::is_regular_file(fs::symlink_status(c.shot));
            EXPECT_TRUE(file);
            if (file) {
                EXPECT_EQ(test_support::ReadWholeFile(c.shot).substr(0, 4), "\x89PNG");
            }
        } else {
            EXPECT_FALSE(fs::exists(persistent / "shot.png"));
        }
    }
}

}  // namespace
