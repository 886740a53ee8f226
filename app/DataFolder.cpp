#include "DataFolder.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/GameApp.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/ReadFile.hpp"
#include "engine/Settings.hpp"

namespace dreadkin_app {

DataFolderLock::~DataFolderLock() {
    if (persistentFileFd >= 0) ::close(persistentFileFd);
    if (fileFd >= 0) ::close(fileFd);
}

namespace {

enum class Lock { Held, NoneTaken, InUse, Failed };

// The folder's own lock; NoneTaken where its file system locks no folder (NFS needs a file open for
// writing, some mounts refuse folders at all). errno tells a failure.
Lock LockFolderItself(const engine::HeldFolder& folder) {
    if (lockFolderCall(folder.fd(), LOCK_EX | LOCK_NB) == 0) return Lock::Held;
    if (errno == EWOULDBLOCK) return Lock::InUse;
    if (errno == EBADF || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP || errno == EINVAL)
        return Lock::NoneTaken;
    return Lock::Failed;
}

// Opens and locks the file `name` in `folder` into `fd`. Without the folder's own lock (`folderLocked`
// false), a lock file deleted or replaced between its open and its lock would be held by nobody else:
// the lock counts only on the file that still stands at the name. errno tells a failure.
Lock LockFileIn(const engine::HeldFolder& folder, const char* name, bool folderLocked, int& fd) {
    for (int attempt = 0;; ++attempt) {
        if (fd >= 0) ::close(fd);
        fd = ::openat(folder.fd(), name, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return Lock::Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? Lock::InUse : Lock::Failed;
        if (folderLocked) return Lock::Held;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::fstatat(folder.fd(), name, &named, 0) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return Lock::Held;
        if (attempt == 8) return Lock::InUse;
    }
}

bool SameFolder(const engine::HeldFolder& a, const engine::HeldFolder& b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a.fd(), &first) == 0 && ::fstat(b.fd(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

std::unique_ptr<DataFolderLock> ClaimDataFolder(const std::string& root, std::string& error) {
    const std::string shownRoot = engine::PrintablePath(root);
    if (std::string wrong = engine::Paths::CheckDataRoot(root); !wrong.empty()) {
        error = fmt::format("the data folder '{}' cannot hold the game's saves: {}", shownRoot, wrong);
        return nullptr;
    }
    // Two games on one folder would each save over the other's progress. The locks go with the process,
    // however it ends. The folder's own is the one that counts: the lock file can be deleted under a
    // running game, and a second one would then lock a new file of the same name. The file stays
    // locked too, empty, for a game that knows only that one.
    const std::string lockPath = root + "/" + kDataFolderLockName;
    const std::string inUse =
        fmt::format("the data folder '{}' is in use by another game (it locks the folder or {})", shownRoot,
                    engine::PrintablePath(lockPath));
    auto lock = std::make_unique<DataFolderLock>();
    auto cannot = [&](const std::string& path) {
        error = fmt::format("cannot lock the data folder '{}': {}: {}", shownRoot,
                            engine::PrintablePath(path), std::strerror(errno));
    };
    lock->root = engine::HeldFolder::Open(root);
    if (!lock->root.held()) {
        errno = lock->root.openError();
        cannot(root);
        return nullptr;
    }
    const Lock rootLock = LockFolderItself(lock->root);
    if (rootLock == Lock::InUse) {
        error = inUse;
        return nullptr;
    }
    if (rootLock == Lock::Failed) {
        cannot(root);
        return nullptr;
    }
    if (rootLock == Lock::NoneTaken)
        engine::Log(fmt::format("the data folder '{}' takes no lock of its own ({}); its {} alone holds it",
                                shownRoot, std::strerror(errno), kDataFolderLockName));
    if (const Lock file = LockFileIn(lock->root, kDataFolderLockName, rootLock == Lock::Held, lock->fileFd);
        file != Lock::Held) {
        if (file == Lock::InUse)
            error = inUse;
        else
            cannot(lockPath);
        return nullptr;
    }

    // The saves go into the persistent folder, which may lead elsewhere (a link, a mount): two data
    // folders whose persistent folders are one would save over each other. It is held as it resolves now,
    // for the run, and locked like the root.
    auto persistent = std::make_shared<engine::HeldFolder>(
        engine::HeldFolder::OpenIn(lock->root, engine::Paths::kPersistentFolderName));
    if (!persistent->held() && persistent->openError() == ENOENT &&
        ::mkdirat(lock->root.fd(), engine::Paths::kPersistentFolderName, 0755) == 0)
        *persistent = engine::HeldFolder::OpenIn(lock->root, engine::Paths::kPersistentFolderName);
    if (!persistent->held()) {
        errno = persistent->openError();
        cannot(persistent->path());
        return nullptr;
    }
    // A persistent folder that is the root itself is locked already; a second lock on it would be refused.
    if (!SameFolder(*persistent, lock->root)) {
        Lock held = LockFolderItself(*persistent);
        if (held == Lock::NoneTaken)
            held = LockFileIn(*persistent, kDataFolderLockName, false, lock->persistentFileFd);
        if (held == Lock::InUse) {
            // Where a link leads, for a player who may not know the folder is shared.
            std::error_code unresolved;
            const std::string resolved = std::filesystem::canonical(persistent->path(), unresolved).string();
            const std::string alias = unresolved || resolved == persistent->path()
                                          ? std::string()
                                          : fmt::format(" (that is '{}')", engine::PrintablePath(resolved));
            error = fmt::format("the folder '{}'{} of the data folder '{}' is in use by another game",
                                engine::PrintablePath(persistent->path()), alias, shownRoot);
            return nullptr;
        }
        if (held == Lock::Failed) {
            cannot(persistent->path());
            return nullptr;
        }
    }
    lock->persistent = persistent;

    // A file the game may not read is not damage: it is left as it is, and so is the run.
    const struct {
        const char* name;
        std::size_t maxBytes;
    } saved[] = {
        {Dreadkin::GameApp::kSaveFileName, Dreadkin::GameApp::kMaxSaveFileBytes},
        {engine::SettingsStore::kFileName, engine::SettingsStore::kMaxFileBytes},
    };
    for (const auto& file : saved) {
        const engine::ReadResult read = engine::ReadFileAtMostIn(*persistent, file.name, file.maxBytes);
        if (read.status == engine::ReadStatus::Failed || read.status == engine::ReadStatus::NotAFile) {
            error = fmt::format("cannot read the saved files in '{}': {}", shownRoot, read.message);
            return nullptr;
        }
    }
    engine::RemoveLeftTemporariesIn(*persistent);
    engine::Paths::RemoveLeftWriteChecks(root);
    return lock;
}

}  // namespace dreadkin_app
