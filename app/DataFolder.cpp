#include "DataFolder.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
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
    auto lock = std::make_unique<DataFolderLock>();
    auto take = [&](const std::string& path, int flags, int& fd) {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = fmt::format("cannot lock the data folder '{}': {}: {}", shownRoot,
                                engine::PrintablePath(path), std::strerror(errno));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        error = errno == EWOULDBLOCK
                    ? fmt::format("the data folder '{}' is in use by another game (it holds {})", shownRoot,
                                  engine::PrintablePath(lockPath))
                    : fmt::format("cannot lock the data folder '{}': {}: {}", shownRoot,
                                  engine::PrintablePath(path), std::strerror(errno));
        return false;
    };
    if (!take(root, O_RDONLY | O_DIRECTORY, lock->folderFd) ||
        !take(lockPath, O_RDWR | O_CREAT, lock->fileFd))
        return nullptr;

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
