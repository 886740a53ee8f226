#include "DataFolder.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/GameApp.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Platform.hpp"
#include "engine/ReadFile.hpp"
#include "engine/Settings.hpp"

namespace dreadkin_app {

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

std::unique_ptr<DataFolderLock> ClaimDataFolder(const std::string& root, std::string& error) {
    if (std::string wrong = engine::Paths::CheckDataRoot(root); !wrong.empty()) {
        error = fmt::format("the data folder '{}' cannot hold the game's saves: {}", root, wrong);
        return nullptr;
    }
    // Two games on one folder would each save over the other's progress. The lock goes with the process,
    // however it ends; the file stays, empty.
    const std::string lockPath = root + "/" + kDataFolderLockName;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot lock the data folder '{}': {}: {}", root, lockPath, std::strerror(errno));
        return nullptr;
    }
    auto lock = std::make_unique<DataFolderLock>(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error =
            errno == EWOULDBLOCK
                ? fmt::format("the data folder '{}' is in use by another game (it holds {})", root, lockPath)
                : fmt::format("cannot lock the data folder '{}': {}: {}", root, lockPath,
                              std::strerror(errno));
        return nullptr;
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
            error = fmt::format("cannot read the saved files in '{}': {}", root, read.message);
            return nullptr;
        }
    }
    engine::RemoveLeftTemporaries(persistent);
    return lock;
}

}  // namespace dreadkin_app
