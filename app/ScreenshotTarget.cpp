#include "ScreenshotTarget.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataFolder.hpp"
#include "core/GameApp.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/HeldFolder.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Settings.hpp"

namespace dreadkin_app {

namespace {
namespace fs = std::filesystem;

fs::path Landing(const fs::path& path) {
    std::error_code error;
    fs::path at = fs::absolute(path, error);
    // The system gives up on a chain of 40 links; so does this.
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(at, error)); ++hop) {
        const fs::path to = fs::read_symlink(at, error);
        if (error) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    const fs::path resolved = fs::weakly_canonical(at, error);
    return error ? at.lexically_normal() : resolved;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    auto [left, right] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // A trailing separator leaves an empty last element.
    return left == folder.end() || (std::next(left) == folder.end() && left->empty());
}

// A folder the game keeps files in, known by its device and inode: a link or a bind mount shows the same
// folder under another name.
struct KeptFolder {
    dev_t device;
    ino_t inode;
    std::string shown;
};

// `name` in the folder `at` (AT_FDCWD and a path: the current folder), when it is a folder.
void AddKept(std::vector<KeptFolder>& kept, int at, const std::string& name, const std::string& shown) {
    struct stat info {};
    if (::fstatat(at, name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode))
        kept.push_back({info.st_dev, info.st_ino, shown});
}

void AddAssetRoots(std::vector<KeptFolder>& kept) {
    for (const std::string& root : engine::Paths::AssetRoots())
        AddKept(kept, AT_FDCWD, root, engine::PrintablePath(root));
}

// The kept folder that the folder `at` is or lies in, climbing its parents as the file system has them
// (not as a name spells them); null when none.
const KeptFolder* KeptFolderHolding(int at, const std::vector<KeptFolder>& kept) {
    int here = ::openat(at, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const KeptFolder* found = nullptr;
    // Deeper than any real tree: only a file system that answers nonsense gets this far.
    for (int depth = 0; here >= 0 && !found && depth < 4096; ++depth) {
        struct stat info {};
        if (::fstat(here, &info) != 0) break;
        for (const KeptFolder& folder : kept)
            if (folder.device == info.st_dev && folder.inode == info.st_ino) found = &folder;
        const int up = ::openat(here, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat above {};
        const bool top = up < 0 || ::fstat(up, &above) != 0 ||
                         (above.st_dev == info.st_dev && above.st_ino == info.st_ino);
        ::close(here);
        here = up;
        if (top) break;
    }
    if (here >= 0) ::close(here);
    return found;
}

std::string IntoKeptFolder(const std::string& shownTarget, const KeptFolder& folder) {
    return fmt::format("the screenshot {} would be written into '{}', which holds the game's files",
                       shownTarget, folder.shown);
}

}  // namespace

std::string ScreenshotLanding(const std::string& target) {
    return Landing(target).string();
}

std::string RefuseScreenshotTarget(const std::string& target, const std::vector<std::string>& keptFolders,
                                   const std::vector<std::string>& readFiles) {
    const fs::path landing = Landing(target);
    const std::string shown = engine::PrintablePath(target);
    for (const std::string& folder : keptFolders) {
        if (IsInside(landing, Landing(folder)))
            return fmt::format("the screenshot {} would be written into '{}', which holds the game's files",
                               shown, engine::PrintablePath(folder));
    }
    // The same folder under another name, where the names alone do not tell: a link to a persistent
    // folder whose save is yet to be written, a mount of the data folder elsewhere.
    std::vector<KeptFolder> kept;
    for (const std::string& folder : keptFolders)
        AddKept(kept, AT_FDCWD, folder, engine::PrintablePath(folder));
    if (const int folder = ::open(landing.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        const KeptFolder* holding = KeptFolderHolding(folder, kept);
        ::close(folder);
        if (holding) return IntoKeptFolder(shown, *holding);
    }
    // A FIFO would block the write at the end for ever, a device take the picture somewhere else.
    struct stat there {};
    if (::stat(landing.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        return fmt::format("the screenshot {} is no regular file: a picture replaces one or makes a new one",
                           shown);
    // The same file under another name: a hard link, or a folder reached two ways.
    for (const std::string& file : readFiles) {
        std::error_code error;
        if (fs::equivalent(landing, file, error))
            return fmt::format("the screenshot {} would be written over {}, which the run reads", shown,
                               engine::PrintablePath(file));
    }
    return {};
}

std::string RefuseScreenshotTargetOfRun(const std::string& target, const std::string& dataRoot,
                                        const std::string& inputFile) {
    std::vector<std::string> keptFolders = engine::Paths::AssetRoots();
    const std::string persistent = engine::Paths::PersistentDataIn(dataRoot);
    // The data root's own two folders too: either may lead elsewhere.
    keptFolders.insert(keptFolders.begin(),
                       {dataRoot, persistent, dataRoot + "/" + engine::Paths::kDocumentsFolderName});
    std::vector<std::string> readFiles = {persistent + "/" + Dreadkin::GameApp::kSaveFileName,
                                          persistent + "/" + engine::SettingsStore::kFileName};
    if (!inputFile.empty()) readFiles.push_back(inputFile);
    return RefuseScreenshotTarget(target, keptFolders, readFiles);
}

std::string WriteScreenshotOfRun(const engine::Image& picture, const std::string& target,
                                 const std::string& landing, const DataFolderLock& dataFolder) {
    const std::string shown = engine::PrintablePath(target);
    const fs::path at(landing);
    // The folder as its name leads now: a link or a mount may have been put on the way during the run.
    const engine::HeldFolder folder = engine::HeldFolder::Open(at.parent_path().string());
    if (!folder.held())
        return fmt::format("cannot write the screenshot {}: '{}': {}", shown,
                           engine::PrintablePath(folder.path()), std::strerror(folder.openError()));
    std::vector<KeptFolder> kept;
    AddKept(kept, dataFolder.root.fd(), ".", engine::PrintablePath(dataFolder.root.path()));
    if (dataFolder.persistent)
        AddKept(kept, dataFolder.persistent->fd(), ".", engine::PrintablePath(dataFolder.persistent->path()));
    AddKept(kept, dataFolder.root.fd(), engine::Paths::kDocumentsFolderName,
            engine::PrintablePath(dataFolder.root.PathOf(engine::Paths::kDocumentsFolderName)));
    AddAssetRoots(kept);
    if (const KeptFolder* holding = KeptFolderHolding(folder.fd(), kept))
        return IntoKeptFolder(shown, *holding);
    std::string error;
    const std::string png = engine::EncodePng(picture, error);
    if (png.empty()) return fmt::format("cannot write the screenshot {}: {}", shown, error);
    // A new file renamed over the name: whatever was put there meanwhile (a hard link to a file the game
    // keeps, a FIFO) is replaced, never written through or waited on.
    if (const engine::WriteOutcome written =
            engine::WriteFileAtomicallyIn(folder, at.filename().string(), png);
        !written)
        return fmt::format("cannot write the screenshot {}: {}", shown, written.message);
    return {};
}

}  // namespace dreadkin_app
