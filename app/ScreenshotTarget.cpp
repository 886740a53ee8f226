#include "ScreenshotTarget.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "core/GameApp.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Settings.hpp"

namespace dreadkin_app {

namespace {
namespace fs = std::filesystem;

// Where a write to `path` lands: the links on the way followed, the last one too even when it dangles
// (the write would make the file it points at).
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
}  // namespace

std::string RefuseScreenshotTarget(const std::string& target, const std::vector<std::string>& keptFolders,
                                   const std::vector<std::string>& readFiles) {
    const fs::path landing = Landing(target);
    const std::string shown = engine::PrintablePath(target);
    for (const std::string& folder : keptFolders) {
        if (IsInside(landing, Landing(folder)))
            return fmt::format("the screenshot {} would be written into '{}', which holds the game's files",
                               shown, engine::PrintablePath(folder));
    }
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
    keptFolders.insert(keptFolders.begin(), dataRoot);
    const std::string persistent = engine::Paths::PersistentDataIn(dataRoot);
    std::vector<std::string> readFiles = {persistent + "/" + Dreadkin::GameApp::kSaveFileName,
                                          persistent + "/" + engine::SettingsStore::kFileName};
    if (!inputFile.empty()) readFiles.push_back(inputFile);
    return RefuseScreenshotTarget(target, keptFolders, readFiles);
}

}  // namespace dreadkin_app
