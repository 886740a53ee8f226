#include "DataFolder.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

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
    if (fileFd >= 0) ::close(fileFd);
    if (folderFd >= 0) ::close(folderFd);
}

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
    lock->folderFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock->folderFd < 0) {
        cannot(root);
        return nullptr;
    }
    bool folderLocked = true;
    if (lockFolderCall(lock->folderFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            error = inUse;
            return nullptr;
        }
        // Network and user-space file systems may lock no folder (NFS needs a file open for writing,
        // some mounts refuse folders at all); there the lock file alone has to do.
        if (errno != EBADF && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOTSUP && errno != EINVAL) {
            cannot(root);
            return nullptr;
        }
        folderLocked = false;
        engine::Log(fmt::format("the data folder '{}' takes no lock of its own ({}); its {} alone holds it",
                                shownRoot, std::strerror(errno), kDataFolderLockName));
    }
    // Without the folder's lock, a lock file deleted or replaced between its open and its lock would be
    // held by nobody else: the lock counts only on the file that still stands at the path.
    for (int attempt = 0;; ++attempt) {
        if (lock->fileFd >= 0) ::close(lock->fileFd);
        lock->fileFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lock->fileFd < 0) {
            cannot(lockPath);
            return nullptr;
        }
        if (::flock(lock->fileFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                error = inUse;
            else
                cannot(lockPath);
            return nullptr;
        }
        if (folderLocked) break;
        struct stat held {};
        struct stat named {};
        if (::fstat(lock->fileFd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            break;
        if (attempt == 8) {
            error = inUse;
            return nullptr;
        }
    }

    // A file the game may not read is not damage: it is left as it is, and so is the run.
    const std::string persistent = engine::Paths::PersistentDataIn(root);
    const struct {
        const char* name;
        std::size_t maxBytes;
    } saved[] = {
        {Dreadkin::GameApp::kSaveFileName, Dreadkin::GameApp::kMaxSaveFileBytes},
        {engine::SettingsStore::kFileName, engine::SettingsStore::kMaxFileBytes},
    };
    for (const auto& file : saved) {
        const engine::ReadResult read = engine::ReadFileAtMost(persistent + "/" + file.name, file.maxBytes);
        if (read.status == engine::ReadStatus::Failed || read.status == engine::ReadStatus::NotAFile) {
            error = fmt::format("cannot read the saved files in '{}': {}", shownRoot, read.message);
            return nullptr;
        }
    }
    engine::RemoveLeftTemporaries(persistent);
    engine::Paths::RemoveLeftWriteChecks(root);
    return lock;
}

}  // namespace dreadkin_app
