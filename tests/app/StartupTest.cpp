#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"
#include "engine/Runtime.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Quoted;
using test_support::ReadWholeFile;
using test_support::RunBuiltGame;
using test_support::RunBuiltGameThrough;
using test_support::WriteWholeFile;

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
    // Nothing ever writes to it: opened for reading it would wait for ever.
    const fs::path fifo = scratch.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--dt 0.0005", "--dt needs a number of seconds from 0.001 to 0.25, got 0.0005"},
        {"--dt 10", "--dt needs a number of seconds from 0.001 to 0.25, got 10"},
        {"--screen 9000x640", "--screen needs WIDTHxHEIGHT of 1 to 8192 pixels each, got 9000x640"},
        {"--data ''", "--data needs a folder, got an empty name"},
        {"--input " + Quoted(scratch.path()), "' is a folder, not a file"},
        {"--input /dev/zero", "cannot read input script: '/dev/zero' is not a regular file"},
        {"--input " + Quoted(fifo),
         "cannot read input script: '" + fifo.string() + "' is not a regular file"},
        {"--input ''", "--input needs a file, got an empty name"},
        {"--scene ''", "--scene needs a scene name, got an empty name"},
        {"--screenshot ''", "--screenshot needs a file, got an empty name"},
        {"--input " + Quoted(late), "the input script's last event at 1e+09 s needs more frames"},
        {"--input " + Quoted(longDrag) + " --dt 0.001",
         "needs more frames than a run can count at --dt 0.001"},
        {"--date 2025-13-01", "--date needs a day as YYYY-MM-DD, got 2025-13-01"},
        {"--date -999-01-01", "--date needs a day as YYYY-MM-DD, got -999-01-01"},
        {"--date 0000-01-01", "--date needs a day as YYYY-MM-DD, got 0000-01-01"},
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

// Every name in a folder with the bytes of each file (a FIFO or folder shows as its kind).
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_fifo())
            contents[name] = "(fifo)";
        else if (entry.is_directory())
            contents[name] = "(folder)";
        else
            contents[name] = ReadWholeFile(entry.path());
    }
    return contents;
}

// A save or settings file the game may not read is not damage: the run ends before any play with a
// message and exit 2, and nothing in the data folder is renamed or written.
TEST(Startup, ASavedFileTheGameCannotReadEndsTheRunUntouched) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path persistent = data / "persistent";
    const fs::path save = persistent / "MySavedGame.game";
    const fs::path settings = persistent / "settings.json";
    // Root reads any file whatever its mode; without the two capabilities that let it, it is refused too.
    const std::string asPlayer =
        geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search" : "";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {"a save without read permission",
         [&] {
             WriteWholeFile(save, "progress");
             fs::permissions(save, fs::perms::none);
         },
         "cannot open '" + save.string() + "': Permission denied"},
        {"a save that is a FIFO", [&] { ASSERT_EQ(mkfifo(save.c_str(), 0644), 0); },
         "'" + save.string() + "' is not a regular file"},
        {"a save that is a folder", [&] { fs::create_directories(save / "inside"); },
         "'" + save.string() + "' is a folder, not a file"},
        {"settings that are a FIFO", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0644), 0); },
         "'" + settings.string() + "' is not a regular file"},
    };
    for (const Case& c : cases) {
        fs::remove_all(data);
        fs::create_directories(persistent);
        c.make();
        const auto before = Contents(persistent);
        const auto run = RunBuiltGameThrough(asPlayer, "--frames 2 --data " + Quoted(data));
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 2) << c.what << "\n" << run->err;
        EXPECT_NE(
            run->err.find("dreadkin: cannot read the saved files in '" + data.string() + "': " + c.message),
            std::string::npos)
            << c.what << "\n"
            << run->err;
        EXPECT_TRUE(run->out.empty()) << c.what << "\n" << run->out.substr(0, 500);
        fs::permissions(persistent, fs::perms::owner_all);
        if (fs::is_regular_file(save)) fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Contents(persistent), before) << c.what;
    }
}

// A second game on a data folder that one already plays on would overwrite the first one's saves with
// its own older progress: it is refused before it reads anything.
TEST(Startup, ASecondGameOnADataFolderInUseExitsWithTwo) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    // What the running game holds for its whole run.
    const int held = open((data / "dreadkin.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const auto second = RunBuiltGame("--frames 2 --data " + Quoted(data));
    if (!second) GTEST_SKIP() << "run through ctest";
    EXPECT_EQ(second->exitCode, 2) << second->err;
    EXPECT_NE(second->err.find("dreadkin: the data folder '" + data.string() + "' is in use by another game"),
              std::string::npos)
        << second->err;
    EXPECT_TRUE(second->out.empty()) << second->out.substr(0, 500);
    EXPECT_FALSE(fs::exists(data / "persistent" / "settings.json"));
    close(held);
    const auto after = RunBuiltGame("--frames 2 --data " + Quoted(data));
    EXPECT_EQ(after->exitCode, 0) << after->err;
}

// A save that cannot be written (here past the file-size limit, which would otherwise kill the game with
// a signal) is reported on standard error, and the run ends with exit 4 instead of 0.
TEST(Startup, ASaveThatFailsIsReportedAndTheRunExitsWithFour) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path script = scratch.path() / "save.txt";
    WriteWholeFile(script, "0.2 key N\n0.3 keyup N\n");  // the battle's debug key that saves
    // 512 bytes take the settings and the messages but not the 854 bytes of a save.
    const auto run =
        RunBuiltGameThrough("prlimit --fsize=512",
                            "--scene Dreadkin_Arena --input " + Quoted(script) + " --data " + Quoted(data));
    if (!run) GTEST_SKIP() << "run through ctest";
    EXPECT_EQ(run->exitCode, 4) << run->err;
    EXPECT_NE(run->err.find("dreadkin: Save: could not write " +
                            (data / "persistent" / "MySavedGame.game").string()),
              std::string::npos)
        << run->err;
    EXPECT_NE(run->err.find("File too large"), std::string::npos) << run->err;
    EXPECT_NE(run->out.find("Save" + (data / "persistent" / "MySavedGame.game").string() + " error"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(data / "persistent" / "MySavedGame.game"));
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

// A picture written over the save would cost the progress, and one written over the input script or into
// a folder the game reads would cost the next run: such a --screenshot ends the run before it starts,
// exit 2, the files byte for byte as they were. Links, hard links, mounts and relative names are seen
// through. So is a picture over anything but a regular file.
TEST(Startup, AScreenshotWhereItWouldReplaceWhatTheGameKeepsIsRefused) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path persistent = data / "persistent";
    const fs::path save = persistent / "MySavedGame.game";
    const fs::path script = scratch.path() / "walk.txt";
    const fs::path overlay = scratch.path() / "overlay";
    fs::create_directories(overlay / "text");
    const fs::path mounted = scratch.path() / "mounted";
    const std::string mountData = "unshare -m sh -c 'mount --bind " + data.string() + " " + mounted.string() +
                                  " && exec \"$0\" \"$@\"'";
    struct Case {
        const char* what;
        std::string shot;
        std::function<void()> make;
        std::string overlay;
        std::string through = "";  // a launcher the game runs under
    } cases[] = {
        {"the save", Quoted(save), [] {}, ""},
        {"the settings", Quoted(persistent / "settings.json"), [] {}, ""},
        {"a new file in the data folder", Quoted(persistent / "shot.png"), [] {}, ""},
        {"a new file in the data root", Quoted(data / "shot.png"), [] {}, ""},
        {"the save by a relative name",
         Quoted(scratch.path() / "elsewhere" / ".." / "data" / "persistent" / "MySavedGame.game"),
         [&] { fs::create_directories(scratch.path() / "elsewhere"); }, ""},
        {"a link to the save", Quoted(scratch.path() / "link.png"),
         [&] { fs::create_symlink(save, scratch.path() / "link.png"); }, ""},
        {"a link into the data folder that dangles", Quoted(scratch.path() / "dangling.png"),
         [&] { fs::create_symlink(persistent / "new.png", scratch.path() / "dangling.png"); }, ""},
        {"a link to the data folder", Quoted(scratch.path() / "folder" / "MySavedGame.game"),
         [&] { fs::create_directory_symlink(persistent, scratch.path() / "folder"); }, ""},
        {"a hard link to the save", Quoted(scratch.path() / "hard.png"),
         [&] { fs::create_hard_link(save, scratch.path() / "hard.png"); }, ""},
        {"the input script", Quoted(script) + " --input " + Quoted(script), [] {}, ""},
        {"an asset of the overlay", Quoted(overlay / "text" / "config.xml"),
         [&] { WriteWholeFile(overlay / "text" / "config.xml", "<Config/>"); }, overlay.string()},
        // The save is yet to be written, so no file tells that the two names are one.
        {"the save by way of a linked persistent folder",
         Quoted(scratch.path() / "linked" / "MySavedGame.game"),
         [&] {
             fs::rename(persistent, scratch.path() / "linked");
             fs::remove(scratch.path() / "linked" / "MySavedGame.game");
             fs::create_directory_symlink(scratch.path() / "linked", persistent);
         },
         ""},
        {"the save by way of a mount of the data folder", Quoted(mounted / "persistent" / "MySavedGame.game"),
         [&] {
             fs::create_directories(mounted);
             fs::remove(save);
         },
         "", mountData},
        // Opened for writing, a FIFO would wait for a reader for ever, at the end of the run.
        {"a FIFO", Quoted(scratch.path() / "fifo"),
         [&] { ASSERT_EQ(mkfifo((scratch.path() / "fifo").c_str(), 0644), 0); }, ""},
        {"a device", "/dev/null", [] {}, ""},
        {"a folder", Quoted(scratch.path()), [] {}, ""},
    };
    const bool canMount = std::system(("unshare -m sh -c 'mount --bind " + scratch.path().string() + " " +
                                       scratch.path().string() + "' >/dev/null 2>&1")
                                          .c_str()) == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.through.empty() && !canMount) {
            std::printf("skipped: this machine mounts no folder (%s)\n", c.what);
            continue;
        }
        for (const char* name :
             {"elsewhere", "link.png", "dangling.png", "folder", "hard.png", "linked", "mounted", "fifo"})
            fs::remove_all(scratch.path() / name);
        fs::remove_all(data);
        fs::create_directories(persistent);
        WriteWholeFile(save, std::string("a player's progress\0\x01\x02", 22));
        WriteWholeFile(persistent / "settings.json", "{\"cameraSwingSpeed\": 3}");
        WriteWholeFile(script, "0.1 key N\n");
        c.make();
        const auto before = Contents(persistent);
        const std::string overlayText = ReadWholeFile(overlay / "text" / "config.xml");
        // Killed at the limit, a game that waits shows as no exit code at all.
        const std::string launcher =
            (c.overlay.empty() ? ""
                               : std::string(engine::kAssetOverlayVariable) + "=" + Quoted(c.overlay) + " ") +
            "timeout -s KILL 240 " + c.through;
        const auto run = RunBuiltGameThrough(
            launcher, "--frames 2 --screen 96x64 --data " + Quoted(data) + " --screenshot " + c.shot);
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 2) << run->err;
        EXPECT_NE(run->err.find("dreadkin: the screenshot "), std::string::npos) << run->err;
        EXPECT_TRUE(run->out.empty()) << run->out.substr(0, 500);
        EXPECT_EQ(Contents(persistent), before);
        EXPECT_EQ(ReadWholeFile(script), "0.1 key N\n");
        EXPECT_EQ(ReadWholeFile(overlay / "text" / "config.xml"), overlayText);
    }
}

// Beside the data folder, in a folder whose name only begins like it, a picture is fine.
TEST(Startup, AScreenshotBesideTheDataFolderIsWritten) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(scratch.path() / "data-shots");
    for (const fs::path& shot : {scratch.path() / "data-shots" / "shot.png", scratch.path() / "data.png"}) {
        const auto run = RunBuiltGame("--frames 2 --screen 96x64 --data " + Quoted(data) + " --screenshot " +
                                      Quoted(shot));
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 0) << shot << "\n" << run->err;
        EXPECT_EQ(ReadWholeFile(shot).substr(1, 3), "PNG") << shot;
    }
}

// A write check a kill interrupted leaves its file behind; a later game that gets the same process id
// still starts, and what was left goes. The launcher leaves the files under the id it then hands on.
TEST(Startup, AWriteCheckAKilledRunLeftStopsNoLaterGame) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data / "persistent");
    fs::create_directories(data / "documents");
    const std::string leave = "sh -c 'touch " + (data / "persistent").string() + "/.write-check-$$ " +
                              (data / "documents").string() + "/.write-check-$$ && exec \"$0\" \"$@\"'";
    const auto run = RunBuiltGameThrough(leave, "--frames 2 --data " + Quoted(data));
    if (!run) GTEST_SKIP() << "run through ctest";
    EXPECT_EQ(run->exitCode, 0) << run->err;
    for (const char* folder : {"persistent", "documents"})
        for (const auto& entry : fs::directory_iterator(data / folder))
            EXPECT_NE(entry.path().filename().string().rfind(".write-check-", 0), 0u) << entry.path();
}

// The lock file can be deleted under a running game; a second game on the folder is refused all the
// same, and the first plays on to its normal end.
TEST(Startup, ADeletedLockFileLetsNoSecondGameOntoTheFolder) {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    if (!build) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    test_support::RunningGame first(
        build, {"--scene", "Dreadkin_Arena", "--frames", "2000000000", "--data", data.string()},
        scratch.path() / "log.txt");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.WaitUntilItHoldsItsDataFolder(240.0)) << "the game did not start";
    ASSERT_TRUE(fs::remove(data / "dreadkin.lock"));
    const auto second = RunBuiltGame("--frames 2 --data " + Quoted(data));
    EXPECT_EQ(second->exitCode, 2) << second->err;
    EXPECT_NE(second->err.find("dreadkin: the data folder '" + data.string() + "' is in use by another game"),
              std::string::npos)
        << second->err;
    EXPECT_TRUE(second->out.empty()) << second->out.substr(0, 500);
    EXPECT_TRUE(first.Running());
    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(240.0), 0);
}

// An asset that is no regular file, or past any asset's size, is broken content: exit 3 naming it, at
// once rather than waiting on a FIFO for ever or filling the memory with a device's bytes. Killed at the
// limit, a game that waits shows as no exit code at all.
TEST(Startup, AnAssetThatIsNoFileOrTooLargeExitsThreeAtOnce) {
    test_support::ScratchFolder scratch;
    const fs::path overlay = scratch.path() / "overlay";
    const fs::path data = scratch.path() / "data";
    struct Case {
        const char* what;
        std::string asset;  // under the overlay
        std::function<void(const fs::path&)> make;
        std::string message;
    } cases[] = {
        {"the clip list as a FIFO", "audio/clips.json", [](const fs::path& at) { mkfifo(at.c_str(), 0644); },
         "is not a regular file"},
        {"the clip list linked to a device", "audio/clips.json",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "is not a regular file"},
        {"the configuration as a FIFO", "text/config.xml",
         [](const fs::path& at) { mkfifo(at.c_str(), 0644); }, "is not a regular file"},
        {"a template linked to a device", "templates/ResourceConfig.json",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "is not a regular file"},
        {"a scene as a FIFO", "scenes/StartMenuUI.json", [](const fs::path& at) { mkfifo(at.c_str(), 0644); },
         "is not a regular file"},
        {"a mesh as a FIFO", "meshes/Avatar_Cowboy_Cap.json",
         [](const fs::path& at) { mkfifo(at.c_str(), 0644); }, "is not a regular file"},
        {"a material as a folder", "materials/Arena_Floor.json",
         [](const fs::path& at) { fs::create_directories(at); }, "is not a regular file"},
        {"the configuration of 65 MB", "text/config.xml",
         [](const fs::path& at) {
             WriteWholeFile(at, "");
             fs::resize_file(at, 65u << 20);
         },
         "is larger than 67108864 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(overlay);
        fs::remove_all(data);
        const fs::path asset = overlay / c.asset;
        fs::create_directories(asset.parent_path());
        c.make(asset);
        const auto run = RunBuiltGameThrough(
            std::string(engine::kAssetOverlayVariable) + "=" + Quoted(overlay) + " timeout -s KILL 240",
            "--frames 2 --data " + Quoted(data));
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 3) << run->err;
        EXPECT_NE(run->err.find("'" + asset.string() + "' " + c.message), std::string::npos) << run->err;
        EXPECT_FALSE(fs::exists(data / "persistent" / "MySavedGame.game"));
    }
}

// A --data name or an overlay folder is echoed as any other value is: its control bytes escaped, its
// length cut.
TEST(Startup, TheDataFolderIsEchoedEscapedAndCut) {
    test_support::ScratchFolder scratch;
    const std::string control = "/proc/d\x1b[2J\nd";
    const std::string shownControl = "/proc/d\\x1b[2J\\x0ad";
    const std::string longName = "/proc/" + std::string(250, 'a') + "/" + std::string(250, 'b');
    const fs::path overlay = scratch.path() / "o\x1b[2J\ny";
    const std::string shownOverlay = (scratch.path() / "o\\x1b[2J\\x0ay").string();
    struct Case {
        std::string data;
        std::string asset;  // written broken into the overlay, if any
        int exitCode;
        std::string shown;
    } cases[] = {
        {control, "", 2,
         "the data folder '" + shownControl + "' cannot hold the game's saves: cannot make the folder '" +
             shownControl + "/persistent'"},
        {longName, "", 2,
         "the data folder '" + longName.substr(0, 256) + "...' cannot hold the game's saves"},
        {(scratch.path() / "data").string(), "audio/clips.json", 3,
         shownOverlay + "/audio/clips.json: not a JSON object of clip lengths"},
        {(scratch.path() / "data").string(), "scenes/StartMenuUI.json", 3,
         shownOverlay + "/scenes/StartMenuUI.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        fs::remove_all(overlay);
        std::string through = "env";
        if (!c.asset.empty()) {
            fs::create_directories((overlay / c.asset).parent_path());
            WriteWholeFile(overlay / c.asset, "[1");
            through += std::string(" ") + engine::kAssetOverlayVariable + "=" + Quoted(overlay);
        }
        const auto run = RunBuiltGameThrough(through, "--frames 2 --data '" + c.data + "'");
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, c.exitCode) << run->err;
        EXPECT_NE(run->err.find(c.shown), std::string::npos) << run->err;
        EXPECT_EQ(run->err.find_first_of("\x1b\r"), std::string::npos) << run->err;
        EXPECT_LT(run->err.size(), 1000u) << run->err;
    }
}

}  // namespace
