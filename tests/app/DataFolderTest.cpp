#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "DataFolder.hpp"
#include "RuntimeFixture.hpp"
#include "engine/AtomicFile.hpp"

#include <sys/file.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using dreadkin_app::ClaimDataFolder;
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

}  // namespace
