#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GccBug105651.hpp"
#include "RuntimeFixture.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/HeldFolder.hpp"
#include "engine/ReadFile.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileLayer;
using engine::WriteFileAtomically;
using engine::WriteStep;
using test_support::ReadWholeFile;
using test_support::WriteWholeFile;

// Every call the write makes, numbered from 0 in the order they come; `Hook` runs before each call
// (`after` false) and after it (`after` true) and may fail the call instead of making it.
class CountingLayer : public FileLayer {
public:
    int calls = 0;
    int Open(int folder, const char* name, int flags, int mode) override {
        return Call([&] { return FileLayer::System().Open(folder, name, flags, mode); });
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Call([&] { return FileLayer::System().Write(fd, data, Chunk(size)); });
    }
    int Fsync(int fd) override {
        return Call([&] { return FileLayer::System().Fsync(fd); });
    }
    int Close(int fd) override {
        return Call([&] { return FileLayer::System().Close(fd); });
    }
    int Rename(int folder, const char* from, const char* to) override {
        return Call([&] { return FileLayer::System().Rename(folder, from, to); });
    }
    // Cleaning up is not a step of the write: neither counted nor failed.
    int Unlink(int folder, const char* name) override { return FileLayer::System().Unlink(folder, name); }

protected:
    // False to fail the call numbered `call` with errno set.
    virtual bool Before(int /*call*/) { return true; }
    virtual void After(int /*call*/) {}
    virtual std::size_t Chunk(std::size_t size) { return size; }

private:
    template <class Real>
    auto Call(Real real) -> decltype(real()) {
        const int call = calls++;
        if (!Before(call)) return -1;
        auto result = real();
        After(call);
        return result;
    }
};

class FailingLayer : public CountingLayer {
public:
    FailingLayer(int failAt, int error) : failAt_(failAt), error_(error) {}

protected:
    bool Before(int call) override {
        if (call != failAt_) return true;
        errno = error_;
        return false;
    }

private:
    int failAt_, error_;
};

class AtomicFileTest : public ::testing::Test {
protected:
    test_support::ScratchFolder scratch;
    fs::path target = scratch.path() / "MySavedGame.game";
    const std::string oldBytes = std::string("old save \0 with a zero", 22);
    const std::string newBytes = std::string(3000, 'n') + "the new save";
};

TEST_F(AtomicFileTest, CreatesAndReplacesTheFileAndLeavesNoTemporary) {
    EXPECT_TRUE(WriteFileAtomically(target.string(), oldBytes));
    EXPECT_EQ(ReadWholeFile(target), oldBytes);
    const engine::WriteOutcome outcome = WriteFileAtomically(target.string(), newBytes);
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_EQ(ReadWholeFile(target), newBytes);
    EXPECT_TRUE(WriteFileAtomically(target.string(), ""));
    EXPECT_EQ(ReadWholeFile(target), "");
    EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(target.string())));
}

TEST_F(AtomicFileTest, ShortWritesStillWriteEveryByte) {
    struct Trickle : CountingLayer {
        std::size_t Chunk(std::size_t size) override { return size < 7 ? size : 7; }
    } layer;
    ASSERT_TRUE(WriteFileAtomically(target.string(), newBytes, layer));
    EXPECT_EQ(ReadWholeFile(target), newBytes);
}

TEST_F(AtomicFileTest, AFolderInTheWayIsReportedAndKept) {
    fs::create_directory(target);
    WriteWholeFile(target / "inside", "kept");
    const engine::WriteOutcome outcome = WriteFileAtomically(target.string(), newBytes);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedStep, WriteStep::Rename);
    EXPECT_NE(outcome.message.find("could not rename " + engine::TemporaryPathFor(target.string()) + ": "),
              std::string::npos)
        << outcome.message;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadWholeFile(target / "inside"), "kept");
    EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(target.string())));
}

TEST_F(AtomicFileTest, AFolderThatCannotTakeTheFileIsReported) {
    // A file where the folder should be, and a folder that is not there.
    WriteWholeFile(scratch.path() / "plain", "x");
    for (const fs::path& path : {scratch.path() / "plain" / "save", scratch.path() / "gone" / "save"}) {
        const engine::WriteOutcome outcome = WriteFileAtomically(path.string(), newBytes);
        EXPECT_FALSE(outcome.ok) << path;
        EXPECT_EQ(outcome.failedStep, WriteStep::OpenTemporary) << path;
        EXPECT_NE(outcome.message.find("could not create " + engine::TemporaryPathFor(path.string()) + ": "),
                  std::string::npos)
            << outcome.message;
    }
    EXPECT_EQ(ReadWholeFile(scratch.path() / "plain"), "x");
}

// The calls of one write of a short text: open, write, fsync, close, rename, open the folder, fsync it,
// close it. A failure of any one is reported at its step; before the rename the old file stays whole.
TEST_F(AtomicFileTest, AFailureAtEachStepIsReportedAndTheTargetHoldsOldOrNewBytes) {
    struct Case {
        int call;
        int error;
        bool ok;
        WriteStep step;
        bool newBytesInPlace;
    } cases[] = {
        {0, EACCES, false, WriteStep::OpenTemporary, false},  // a folder that cannot be written
        {0, EROFS, false, WriteStep::OpenTemporary, false},
        {1, ENOSPC, false, WriteStep::WriteTemporary, false},
        {2, EIO, false, WriteStep::FlushTemporary, false},
        {3, EIO, false, WriteStep::CloseTemporary, false},
        {4, EXDEV, false, WriteStep::Rename, false},
        {5, EMFILE, false, WriteStep::OpenFolder, true},
        {6, EIO, false, WriteStep::FlushFolder, true},
        {7, EIO, true, WriteStep::OpenTemporary, true},  // closing the folder is not a step of the write
    };
    for (const Case& c : cases) {
        WriteWholeFile(target, oldBytes);
        FailingLayer layer(c.call, c.error);
        const engine::WriteOutcome outcome = WriteFileAtomically(target.string(), "short new bytes", layer);
        EXPECT_EQ(outcome.ok, c.ok) << "call " << c.call;
        if (c.ok) {
            EXPECT_EQ(layer.calls, 8);
        }
        if (!c.ok) {
            EXPECT_EQ(outcome.failedStep, c.step) << "call " << c.call;
            EXPECT_EQ(outcome.error, c.error) << "call " << c.call;
            EXPECT_NE(outcome.message.find(std::strerror(c.error)), std::string::npos) << outcome.message;
        }
        EXPECT_EQ(ReadWholeFile(target), c.newBytesInPlace ? "short new bytes" : oldBytes)
            << "call " << c.call;
        EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(target.string()))) << "call " << c.call;
    }
}

// A child process writes the new bytes and is killed at one point of the write: before or after each
// call, or halfway through the bytes. Whatever the point, the file then holds the old bytes or the new
// ones, the new ones once the rename was made, and the next write succeeds.
TEST_F(AtomicFileTest, AWriterKilledAtAnyPointLeavesTheOldOrTheNewBytes) {
    class KillingLayer : public CountingLayer {
    public:
        KillingLayer(int at, bool after, bool halfway) : at_(at), after_(after), halfway_(halfway) {}

    protected:
        bool Before(int call) override {
            if (call == at_ && !after_ && !halfway_) raise(SIGKILL);
            return true;
        }
        void After(int call) override {
            if (call == at_ && (after_ || halfway_)) raise(SIGKILL);
        }
        std::size_t Chunk(std::size_t size) override {
            return halfway_ && calls - 1 == at_ ? size / 2 : size;
        }

    private:
        int at_;
        bool after_, halfway_;
    };
    constexpr int kRenameCall = 4;
    constexpr int kCalls = 8;
    int killed = 0;
    for (int at = 0; at <= kCalls; ++at) {
        for (int mode = 0; mode < 3; ++mode) {
            const bool after = mode == 1, halfway = mode == 2;
            if (halfway && at != 1) continue;  // only the write call has a middle
            WriteWholeFile(target, oldBytes);
            fs::remove(engine::TemporaryPathFor(target.string()));
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                KillingLayer layer(at, after, halfway);
                _exit(WriteFileAtomically(target.string(), newBytes, layer) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            const std::string where = "call " + std::to_string(at) +
                                      (after     ? " after"
                                       : halfway ? " halfway"
                                                 : "");
            const bool wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (at < kCalls) {
                EXPECT_TRUE(wasKilled) << where;
                killed += wasKilled ? 1 : 0;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where;
            }
            const std::string now = ReadWholeFile(target);
            EXPECT_TRUE(now == oldBytes || now == newBytes) << where << ": " << now.size() << " bytes";
            const bool renamed = at > kRenameCall || (at == kRenameCall && after) || at == kCalls;
            EXPECT_EQ(now, renamed ? newBytes : oldBytes) << where;
            EXPECT_TRUE(WriteFileAtomically(target.string(), "again")) << where;
            EXPECT_EQ(ReadWholeFile(target), "again") << where;
        }
    }
    EXPECT_EQ(killed, 2 * 8 + 1);
}

TEST(ReadFileAtMost, RefusesMoreThanItsLimitFoldersAndMissingFiles) {
    test_support::ScratchFolder scratch;
    const fs::path file = scratch.path() / "f";
    WriteWholeFile(file, "12345");
    EXPECT_EQ(engine::ReadFileAtMost(file.string(), 5).bytes, "12345");
    EXPECT_EQ(engine::ReadFileAtMost(file.string(), 4).status, engine::ReadStatus::TooLarge);
    EXPECT_EQ(engine::ReadFileAtMost(scratch.path().string(), 100).status, engine::ReadStatus::NotAFile);
    EXPECT_EQ(engine::ReadFileAtMost((scratch.path() / "none").string(), 100).status,
              engine::ReadStatus::Missing);
}

// A device that never ends and a FIFO that nothing writes to would block or run out memory: only regular
// files are read, and the refusal comes at once.
TEST(ReadFileAtMost, OnlyRegularFilesAreRead) {
    test_support::ScratchFolder scratch;
    const fs::path fifo = scratch.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    DREADKIN_GCC_BUG_105651_BEGIN
    const Case cases[] = {
        {"/dev/zero", "'/dev/zero' is not a regular file"},
        {fifo.string(), "'" + fifo.string() + "' is not a regular file"},
    };
    DREADKIN_GCC_BUG_105651_END
    for (const Case& c : cases) {
        const engine::ReadResult read = engine::ReadFileAtMost(c.path, 1 << 20);
        EXPECT_EQ(read.status, engine::ReadStatus::NotAFile) << c.path;
        EXPECT_EQ(read.message, c.message);
        EXPECT_TRUE(read.bytes.empty());
    }
}

// Two writers of one file each have a temporary of their own: one that was killed halfway leaves its
// temporary, which the next writer neither takes for its own nor removes.
TEST_F(AtomicFileTest, AnotherWritersTemporaryIsLeftAlone) {
    struct KilledAfterItsBytes : CountingLayer {
        int Fsync(int) override {
            raise(SIGKILL);
            return -1;
        }
    };
    WriteWholeFile(target, oldBytes);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledAfterItsBytes layer;
        _exit(WriteFileAtomically(target.string(), newBytes, layer) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        if (entry.path() != target) left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);

    EXPECT_TRUE(WriteFileAtomically(target.string(), "mine"));
    EXPECT_EQ(ReadWholeFile(target), "mine");
    EXPECT_EQ(ReadWholeFile(left[0]), newBytes) << "the other writer's bytes are untouched";
}

// The temporary is a new file: a hard link planted at its name (another process's guess of it, say)
// loses only its name, and the file it linked to keeps its bytes; a folder there stops the write.
TEST_F(AtomicFileTest, WhatStandsAtTheTemporarysNameIsNeverWrittenThrough) {
    const fs::path other = scratch.path() / "other";
    WriteWholeFile(other, oldBytes);
    fs::create_hard_link(other, engine::TemporaryPathFor(target.string()));
    ASSERT_TRUE(WriteFileAtomically(target.string(), newBytes));
    EXPECT_EQ(ReadWholeFile(target), newBytes);
    EXPECT_EQ(ReadWholeFile(other), oldBytes);

    fs::create_directory(engine::TemporaryPathFor(target.string()));
    const engine::WriteOutcome outcome = WriteFileAtomically(target.string(), oldBytes);
    EXPECT_EQ(outcome.failedStep, WriteStep::OpenTemporary);
    EXPECT_EQ(outcome.error, EISDIR);
    EXPECT_EQ(ReadWholeFile(target), newBytes);
}

// A held folder keeps its files when it is moved and another folder is made at its name: what is
// written, read and kept aside through it stays in the folder it held, and messages name it as it was
// opened.
TEST_F(AtomicFileTest, AHeldFolderIsTheOneItOpenedWhateverStandsAtItsNameNow) {
    const fs::path named = scratch.path() / "saves";
    const fs::path moved = scratch.path() / "moved";
    fs::create_directories(named);
    const engine::HeldFolder folder = engine::HeldFolder::Open(named.string());
    ASSERT_TRUE(folder.held());
    fs::rename(named, moved);
    fs::create_directories(named);

    ASSERT_TRUE(engine::WriteFileAtomicallyIn(folder, "save", newBytes));
    EXPECT_EQ(ReadWholeFile(moved / "save"), newBytes);
    EXPECT_TRUE(folder.HasRegularFile("save"));
    EXPECT_EQ(engine::ReadFileAtMostIn(folder, "save", 1 << 20).bytes, newBytes);
    EXPECT_EQ(engine::KeepFileAsideIn(folder, "save", ".damaged"), (named / "save.damaged").string());
    EXPECT_EQ(ReadWholeFile(moved / "save.damaged"), newBytes);
    EXPECT_EQ(engine::ReadFileAtMostIn(folder, "save", 1 << 20).message,
              fmt::format("'{}' does not exist", (named / "save").string()));
    EXPECT_TRUE(fs::is_empty(named));

    // One that could not be opened fails every use as its open did.
    const engine::HeldFolder missing = engine::HeldFolder::Open((scratch.path() / "none").string());
    EXPECT_FALSE(missing.held());
    const engine::WriteOutcome outcome = engine::WriteFileAtomicallyIn(missing, "save", newBytes);
    EXPECT_EQ(outcome.error, ENOENT);
    EXPECT_EQ(engine::ReadFileAtMostIn(missing, "save", 1 << 20).status, engine::ReadStatus::Missing);
}

}  // namespace
