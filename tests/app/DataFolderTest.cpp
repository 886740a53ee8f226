#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "DataFolder.hpp"
#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"
#include "engine/AtomicFile.hpp"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using dreadkin_app::ClaimDataFolder;
using test_support::Quoted;
using test_support::ReadWholeFile;
using test_support::WriteWholeFile;

// A second claim on `root` is refused, naming both locks the first may hold.
::testing::AssertionResult RefusedAsInUse(const std::string& root) {
    std::string error;
    if (ClaimDataFolder(root, error)) return ::testing::AssertionFailure() << "a second claim got the folder";
    const std::string expected = "the data folder '" + root +
                                 "' is in use by another game (it locks the folder or " + root +
                                 "/dreadkin.lock)";
    if (error != expected) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

// The folder is held as long as its claim lives, by this process as by any other.
TEST(DataFolder, IsHeldByOneClaimAtATime) {
    test_support::ScratchFolder scratch;
    const std::string root = (scratch.path() / "data").string();
    std::string error;
    auto first = ClaimDataFolder(root, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(RefusedAsInUse(root));
    // The lock file can go while a game runs; the folder stays held.
    ASSERT_TRUE(fs::remove(root + "/dreadkin.lock"));
    EXPECT_TRUE(RefusedAsInUse(root));
    first.reset();
    EXPECT_TRUE(ClaimDataFolder(root, error)) << error;
}

// A file system that locks no folder (NFS, some user-space mounts) leaves the lock file to hold it: a
// second claim is refused while the first lives, the lock file then is the one that counts, and a
// folder lock that fails for another reason stops the run.
TEST(DataFolder, IsHeldByItsLockFileWhereTheFolderTakesNoLock) {
    static int failure = 0;
    struct Swap {
        Swap() {
            dreadkin_app::lockFolderCall = [](int, int) {
                errno = failure;
                return -1;
            };
        }
        ~Swap() { dreadkin_app::lockFolderCall = ::flock; }
    } swap;
    for (int refused : {EBADF, ENOLCK, EOPNOTSUPP, EINVAL}) {
        SCOPED_TRACE(refused);
        failure = refused;
        test_support::ScratchFolder scratch;
        const std::string root = (scratch.path() / "data").string();
        std::string error;
        auto first = ClaimDataFolder(root, error);
        ASSERT_TRUE(first) << error;
        EXPECT_TRUE(RefusedAsInUse(root));
        first.reset();
        auto again = ClaimDataFolder(root, error);
        ASSERT_TRUE(again) << error;
        struct stat held {};
        struct stat named {};
        ASSERT_EQ(fstat(again->fileFd, &held), 0);
        ASSERT_EQ(stat((root + "/dreadkin.lock").c_str(), &named), 0);
        EXPECT_EQ(held.st_ino, named.st_ino);
    }
    failure = EIO;
    test_support::ScratchFolder scratch;
    const std::string root = (scratch.path() / "data").string();
    std::string error;
    EXPECT_FALSE(ClaimDataFolder(root, error));
    EXPECT_EQ(error, "cannot lock the data folder '" + root + "': " + root + ": " + std::strerror(EIO));
}

// Held, the folder has no other writer: what killed runs left halfway goes, everything else stays.
TEST(DataFolder, AClaimRemovesTheTemporariesOfKilledRuns) {
    test_support::ScratchFolder scratch;
    const fs::path persistent = scratch.path() / "data" / "persistent";
    fs::create_directories(persistent);
    const fs::path left = persistent / "MySavedGame.game.4194305.tmp";
    const fs::path kept[] = {persistent / "MySavedGame.game", persistent / "notes.tmp",
                             persistent / "settings.json.12.tmp.old", persistent / "a.x1.tmp"};
    WriteWholeFile(left, "half a save");
    for (const fs::path& file : kept)
        WriteWholeFile(file, "kept");
    std::string error;
    ASSERT_TRUE(ClaimDataFolder((scratch.path() / "data").string(), error)) << error;
    EXPECT_FALSE(fs::exists(left));
    for (const fs::path& file : kept)
        EXPECT_EQ(ReadWholeFile(file), "kept") << file;
}

// A launcher that runs the rest of its line in a mount namespace of its own with `from` mounted on `onto`.
std::string BindMounting(const fs::path& from, const fs::path& onto) {
    return "unshare -m sh -c 'mount --bind " + from.string() + " " + onto.string() +
           " && exec \"$0\" \"$@\"'";
}

// Whether this machine lets a test mount a folder over another in a mount namespace of its own.
bool CanBindMount(const fs::path& scratch) {
    fs::create_directories(scratch / "from");
    fs::create_directories(scratch / "onto");
    const bool can =
        std::system((BindMounting(scratch / "from", scratch / "onto") + " true >/dev/null 2>&1").c_str()) ==
        0;
    fs::remove_all(scratch / "from");
    fs::remove_all(scratch / "onto");
    return can;
}

// Two data folders whose persistent folders are one folder would save over each other: while a game
// plays on the first, a second on the other is refused, exit 2, naming the folder they share; once the
// first has ended, the second plays.
TEST(DataFolder, TwoDataFoldersOnOnePersistentFolderAreOneGame) {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    if (!build) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder scratch;
    // Named as the system resolves them, as the message names where a link leads.
    const fs::path first = fs::canonical(scratch.path()) / "first";
    const fs::path second = first.parent_path() / "second";
    const fs::path shared = first.parent_path() / "shared";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string launcher;  // for the second game
        std::string shared;    // how the second game's message names what it shares
    } cases[] = {
        {"both linked to a third folder",
         [&] {
             fs::create_directories(shared);
             fs::create_directories(first);
             fs::create_directories(second);
             fs::create_directory_symlink(shared, first / "persistent");
             fs::create_directory_symlink(shared, second / "persistent");
         },
         "", "'" + (second / "persistent").string() + "' (that is '" + shared.string() + "')"},
        {"the second's linked to the first's",
         [&] {
             fs::create_directories(first / "persistent");
             fs::create_directories(second);
             fs::create_directory_symlink(first / "persistent", second / "persistent");
         },
         "",
         "'" + (second / "persistent").string() + "' (that is '" + (first / "persistent").string() + "')"},
        {"the first's mounted on the second's",
         [&] {
             fs::create_directories(first / "persistent");
             fs::create_directories(second / "persistent");
         },
         BindMounting(first / "persistent", second / "persistent"),
         "'" + (second / "persistent").string() + "'"},
    };
    const bool canMount = CanBindMount(scratch.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.launcher.empty() && !canMount) {
            std::printf("skipped: this machine mounts no folder (%s)\n", c.what);
            continue;
        }
        for (const fs::path& folder : {first, second, shared})
            fs::remove_all(folder);
        c.make();
        test_support::RunningGame playing(
            build, {"--scene", "Dreadkin_Arena", "--frames", "2000000000", "--data", first.string()},
            scratch.path() / "log.txt");
        ASSERT_TRUE(playing.started());
        ASSERT_TRUE(playing.WaitUntilItHoldsItsDataFolder(240.0)) << "the game did not start";
        const auto refused =
            test_support::RunBuiltGameThrough(c.launcher, "--frames 2 --data " + Quoted(second));
        EXPECT_EQ(refused->exitCode, 2) << refused->err;
        EXPECT_EQ(refused->err, "dreadkin: the folder " + c.shared + " of the data folder '" +
                                    second.string() + "' is in use by another game\n");
        EXPECT_TRUE(refused->out.empty()) << refused->out.substr(0, 500);
        EXPECT_TRUE(playing.Running());
        playing.Signal(SIGTERM);
        EXPECT_EQ(playing.WaitForExit(240.0), 0);
        const auto after =
            test_support::RunBuiltGameThrough(c.launcher, "--frames 2 --data " + Quoted(second));
        EXPECT_EQ(after->exitCode, 0) << after->err;
    }
}

// A data folder named through a link that is switched to another folder while the game plays: the game
// goes on with the folder it claimed, loading and saving there, and a second game on the link takes the
// new folder, which nobody else uses. The first game is held at its first log line from its claim until
// the switch is made, so that it saves only after.
TEST(DataFolder, AGameKeepsTheFolderItClaimedWhenItsLinkIsSwitched) {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    if (!build) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder scratch;
    const fs::path claimed = scratch.path() / "claimed";
    const fs::path other = scratch.path() / "other";
    const fs::path link = scratch.path() / "data";
    const fs::path script = scratch.path() / "level-up.txt";
    WriteWholeFile(script, "0.2 key N\n0.3 keyup N\n");  // the battle's debug key that saves
    const std::string levelUp = "--scene Dreadkin_Arena --input " + test_support::Quoted(script) + " --data ";
    // A save of level 2 in the folder the game will claim.
    const auto earlier = test_support::RunBuiltGame(levelUp + test_support::Quoted(claimed));
    ASSERT_EQ(earlier->exitCode, 0) << earlier->err;
    const fs::path save = claimed / "persistent" / "MySavedGame.game";
    auto level = [](const fs::path& file) {
        const std::string bytes = ReadWholeFile(file);
        std::int32_t value = -1;
        if (bytes.size() >= 12) std::memcpy(&value, bytes.data() + 8, 4);
        return value;
    };
    ASSERT_EQ(level(save), 2);
    fs::create_directories(other);
    fs::create_directory_symlink(claimed, link);

    test_support::FileReadWatch reads(claimed / "persistent");
    test_support::RunningGame game(
        build, {"--scene", "Dreadkin_Arena", "--input", script.string(), "--data", link.string()},
        scratch.path() / "log.txt", test_support::RunningGame::Start::HeldAtItsFirstLine);
    ASSERT_TRUE(game.started());
    // The claim reads the save it finds, once it holds the folder.
    ASSERT_TRUE(reads.WaitForRead("MySavedGame.game", 240.0)) << "the game did not claim its folder";
    fs::create_directory_symlink(other, scratch.path() / "data.new");
    fs::rename(scratch.path() / "data.new", link);
    const auto second = test_support::RunBuiltGame("--frames 2 --data " + test_support::Quoted(link));
    EXPECT_EQ(second->exitCode, 0) << second->err;
    EXPECT_TRUE(fs::is_regular_file(other / "persistent" / "settings.json"));

    game.ReleaseLog();
    EXPECT_EQ(game.WaitForExit(240.0), 0);
    EXPECT_EQ(level(save), 3) << "loaded from the folder claimed and saved back into it";
    EXPECT_FALSE(fs::exists(other / "persistent" / "MySavedGame.game"));
    const std::string log = ReadWholeFile(scratch.path() / "log.txt");
    EXPECT_NE(log.find("\n" + link.string() + "/persistent\n"), std::string::npos) << log;
}

}  // namespace
