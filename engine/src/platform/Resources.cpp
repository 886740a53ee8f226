#include "engine/Resources.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "content/ContentLoader.hpp"
#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/ReadFile.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"
#include "render/ResourceLoaders.hpp"

namespace engine {

ResourceLibrary::ResourceLibrary(std::vector<std::string> roots) : roots_(std::move(roots)) {}
ResourceLibrary::~ResourceLibrary() = default;

namespace {
// Why `path`, which is there as a name (a link, say) but cannot be followed to anything, is no asset;
// `error` is what following it gave.
std::string WhyUnreachable(const std::string& path, int error) {
    const std::string shown = PrintablePath(path);
    if (error == ELOOP) return fmt::format("'{}' is a loop of links", shown);
    if (error == ENOENT) {
        std::error_code unread;
        const std::string target = std::filesystem::read_symlink(path, unread).string();
        if (!unread) return fmt::format("'{}' is a dangling link (to '{}')", shown, PrintablePath(target));
    }
    return fmt::format("cannot reach '{}': {}", shown, std::strerror(error));
}

// Empty when `info` (of `path`, links followed) is what an asset must be, else why not. Every kind but a
// regular file is refused before it is opened: a FIFO would wait for a writer, a device never end.
std::string WhyNoAsset(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return fmt::format("'{}' is not a regular file", PrintablePath(path));
    if (static_cast<std::uint64_t>(info.st_size) > ResourceLibrary::kMaxAssetBytes)
        return fmt::format("'{}' is larger than {} bytes", PrintablePath(path),
                           ResourceLibrary::kMaxAssetBytes);
    return {};
}

// Every file under one asset root, looked at as FindFile and ReadAsset would meet it, each one that is no
// asset reported; `files` gathers the rest, relative to the root.
class RootWalk {
public:
    using Report = std::function<void(const std::string& path, const std::string& why)>;
    RootWalk(const std::vector<std::string>& roots, std::size_t rootIndex, Report report)
        : roots_(roots), rootIndex_(rootIndex), report_(std::move(report)) {}

    std::vector<std::string> Walk() {
        const std::string& root = roots_[rootIndex_];
        struct stat info {};
        if (::stat(root.c_str(), &info) != 0) {
            const int error = errno;
            struct stat link {};
            // A root that is not there holds nothing to stand in; one that is there but leads nowhere does.
            if (error != ENOENT || ::lstat(root.c_str(), &link) == 0)
                report_(root, WhyUnreachable(root, error));
        } else if (!S_ISDIR(info.st_mode)) {
            report_(root, fmt::format("'{}' is not a folder", PrintablePath(root)));
        } else {
            seenFolders_.insert({info.st_dev, info.st_ino});
            WalkFolder({});
        }
        return std::move(files_);
    }

private:
    std::string PathOf(const std::string& relative) const {
        namespace fs = std::filesystem;
        return relative.empty() ? roots_[rootIndex_] : (fs::path(roots_[rootIndex_]) / relative).string();
    }

    // Whether a later root holds something other than a folder at `relative`: what FindFile looks for
    // there is a file, and a folder of this root would stand in its way.
    bool LaterRootHoldsAFile(const std::string& relative) const {
        for (std::size_t later = rootIndex_ + 1; later < roots_.size(); ++later) {
            struct stat info {};
            const std::string there = (std::filesystem::path(roots_[later]) / relative).string();
            if (::stat(there.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) return true;
        }
        return false;
    }

    void WalkFolder(const std::string& relativeFolder) {
        const std::string folder = PathOf(relativeFolder);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (!listing) {
            const int error = errno;
            if (fd >= 0) ::close(fd);
            report_(folder, fmt::format("cannot list the folder '{}': {}", PrintablePath(folder),
                                        std::strerror(error)));
            return;
        }
        std::vector<std::string> names;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(listing);
            if (!entry) {
                if (errno != 0)
                    report_(folder, fmt::format("cannot list the folder '{}': {}", PrintablePath(folder),
                                                std::strerror(errno)));
                break;
            }
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
        }
        // A listing comes in the file system's order; the messages come in the same order on every disk.
        std::sort(names.begin(), names.end());
        bool searchable = true;
        for (const std::string& name : names) {
            const std::string relative = relativeFolder.empty() ? name : relativeFolder + "/" + name;
            const std::string path = PathOf(relative);
            struct stat info {};
            if (::fstatat(fd, name.c_str(), &info, 0) != 0) {
                const int error = errno;
                struct stat link {};
                // Without search permission not even the name itself can be looked at.
                if (searchable && ::fstatat(fd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 &&
                    errno == EACCES) {
                    searchable = false;
                    report_(folder, fmt::format("the folder '{}' may not be searched: {}",
                                                PrintablePath(folder), std::strerror(EACCES)));
                }
                report_(path, WhyUnreachable(path, error));
            } else if (S_ISDIR(info.st_mode)) {
                if (LaterRootHoldsAFile(relative))
                    report_(path, fmt::format("'{}' is not a regular file", PrintablePath(path)));
                // A link back to a folder on the way would lead round for ever.
                else if (seenFolders_.insert({info.st_dev, info.st_ino}).second)
                    WalkFolder(relative);
            } else if (std::string why = WhyNoAsset(path, info); !why.empty()) {
                report_(path, why);
            } else if (std::string unread = WhyUnreadable(fd, name, path); !unread.empty()) {
                report_(path, unread);
            } else {
                files_.push_back(relative);
            }
        }
        ::closedir(listing);
    }

    // Empty when the regular file `name` in the folder `fd` opens for reading and is still an asset.
    static std::string WhyUnreadable(int fd, const std::string& name, const std::string& path) {
        // Non-blocking all the same: what is there may have changed since it was looked at.
        const int file = ::openat(fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) return fmt::format("cannot open '{}': {}", PrintablePath(path), std::strerror(errno));
        struct stat opened {};
        std::string why = ::fstat(file, &opened) != 0
                              ? fmt::format("cannot read '{}': {}", PrintablePath(path), std::strerror(errno))
                              : WhyNoAsset(path, opened);
        ::close(file);
        return why;
    }

    const std::vector<std::string>& roots_;
    std::size_t rootIndex_;
    Report report_;
    std::set<std::pair<dev_t, ino_t>> seenFolders_;
    std::vector<std::string> files_;
};
}  // namespace

std::optional<std::string> ResourceLibrary::FindFile(std::string_view relativePath) const {
    bool broken = false;
    return FindFile(relativePath, broken);
}

std::optional<std::string> ResourceLibrary::FindFile(std::string_view relativePath, bool& broken) const {
    namespace fs = std::filesystem;
    broken = false;
    // Names come from scene data; nothing may climb out of the asset roots.
    fs::path relative(relativePath);
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    for (const auto& root : roots_) {
        const std::string candidate = (fs::path(root) / relative).string();
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0) {
            if (S_ISREG(info.st_mode)) return candidate;
            ReportOdd(candidate, fmt::format("'{}' is not a regular file", PrintablePath(candidate)));
            broken = true;
            return std::nullopt;
        }
        const int error = errno;
        struct stat link {};
        // Only where nothing at all stands does the next root's file count; a broken link or a folder that
        // may not be searched is this root's asset, broken.
        if ((error == ENOENT || error == ENOTDIR) && ::lstat(candidate.c_str(), &link) != 0) continue;
        ReportOdd(candidate, WhyUnreachable(candidate, error));
        broken = true;
        return std::nullopt;
    }
    return std::nullopt;
}

void ResourceLibrary::ReportOdd(const std::string& path, const std::string& why) const {
    if (reportedOdd_.insert(path).second) LogContentProblem(why);
}

std::vector<std::string> ResourceLibrary::CheckFiles(std::size_t rootIndex) const {
    if (rootIndex >= roots_.size()) return {};
    return RootWalk(roots_, rootIndex,
                    [this](const std::string& path, const std::string& why) { ReportOdd(path, why); })
        .Walk();
}

std::optional<std::string> ResourceLibrary::ReadAsset(const std::string& path) {
    ReadResult read = ReadFileAtMost(path, kMaxAssetBytes);
    if (!read) {
        LogContentProblem(read.message);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

void ResourceLibrary::ReportMissing(std::string_view kind, std::string_view name) {
    std::string key = fmt::format("{}:{}", kind, name);
    if (reportedMissing_[key]) return;
    reportedMissing_[key] = true;
    LogContentProblem(fmt::format("Resources: no {} named '{}'", kind, name));
}

const Template* ResourceLibrary::GetTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    bool broken = false;
    auto file = FindFile(fmt::format("templates/{}.json", name), broken);
    if (!file) {
        if (!broken) ReportMissing("template", name);
        return nullptr;
    }
    auto recipe = ContentLoader::ParseTemplateFile(*file, std::string(name));
    if (!recipe) return nullptr;
    auto& slot = templates_[std::string(name)];
    slot = std::make_unique<Template>(std::string(name), std::move(recipe));
    return slot.get();
}

const TextAsset* ResourceLibrary::GetText(std::string_view name) {
    if (auto it = texts_.find(name); it != texts_.end()) return it->second.get();
    for (const char* extension : {".xml", ".txt", ""}) {
        bool broken = false;
        auto file = FindFile(fmt::format("text/{}{}", name, extension), broken);
        if (broken) return nullptr;
        if (!file) continue;
        std::optional<std::string> text = ReadAsset(*file);
        if (!text) return nullptr;
        auto asset = std::make_unique<TextAsset>(TextAsset{std::string(name), std::move(*text), *file});
        auto& slot = texts_[std::string(name)];
        slot = std::move(asset);
        return slot.get();
    }
    ReportMissing("text", name);
    return nullptr;
}

Texture* ResourceLibrary::GetTexture(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    std::string shownPath = fmt::format("textures/{}.png", name);
    bool broken = false;
    auto file = FindFile(shownPath, broken);
    if (!file) {
        // A broken file has been told; it is not missing.
        if (!broken) ReportMissing("texture", name);
        return nullptr;
    }
    // A file that does not load is remembered as null, so its one log line is not repeated. Its line names
    // the file itself: an overlay's picture and the shipped one share the relative path.
    auto& slot = textures_[std::string(name)];
    slot = LoadTextureFile(*file, PrintablePath(*file), std::string(name));
    return slot.get();
}

Material* ResourceLibrary::GetMaterial(std::string_view name) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second.get();
    std::string shownPath = fmt::format("materials/{}.json", name);
    bool broken = false;
    auto file = FindFile(shownPath, broken);
    if (!file) {
        // A broken file has been told; it is not missing.
        if (!broken) ReportMissing("material", name);
        return nullptr;
    }
    auto material = LoadMaterialFile(*this, *file, shownPath, std::string(name));
    auto& slot = materials_[std::string(name)];
    slot = std::move(material);
    return slot.get();
}

std::shared_ptr<Mesh> ResourceLibrary::GetMesh(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    std::string shownPath = fmt::format("meshes/{}.json", name);
    bool broken = false;
    auto file = FindFile(shownPath, broken);
    if (!file) {
        // A broken file has been told; it is not missing.
        if (!broken) ReportMissing("mesh", name);
        return nullptr;
    }
    auto& slot = meshes_[std::string(name)];
    slot = LoadMeshFile(*file, shownPath, std::string(name));
    return slot;
}

void ResourceLibrary::LoadClipCatalog() {
    clipCatalogLoaded_ = true;
    // Every root may add clips: {"name": length in seconds, ...}.
    for (const auto& root : roots_) {
        std::filesystem::path path = std::filesystem::path(root) / "audio" / "clips.json";
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) continue;
        std::optional<std::string> text = ReadAsset(path.string());
        if (!text) continue;
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            LogContentProblem(
                fmt::format("{}: not a JSON object of clip lengths", PrintablePath(path.string())));
            continue;
        }
        for (const auto& [clip, length] : doc.items()) {
            if (!length.is_number()) {
                LogContentProblem(fmt::format("{}: {}: the length must be a number",
                                              PrintablePath(path.string()), Printable(clip)));
                continue;
            }
            if (!clips_.count(clip)) clips_[clip] = std::make_unique<AudioClip>(clip, length.get<float>());
        }
    }
}

AudioClip* ResourceLibrary::GetClip(std::string_view name) {
    if (!clipCatalogLoaded_) LoadClipCatalog();
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    ReportMissing("sound clip", name);
    return nullptr;
}

std::vector<std::string> ResourceLibrary::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : templates_)
        if (entry) names.push_back(name);
    return names;
}

void ResourceLibrary::AddTemplate(std::string name, Template::Builder builder) {
    auto t = std::make_unique<Template>(name, std::move(builder));
    templates_[std::move(name)] = std::move(t);
}

void ResourceLibrary::AddText(std::string name, std::string text) {
    auto asset = std::make_unique<TextAsset>(TextAsset{name, std::move(text), {}});
    texts_[std::move(name)] = std::move(asset);
}

Texture* ResourceLibrary::AddTexture(std::string name, std::unique_ptr<Texture> texture) {
    auto& slot = textures_[std::move(name)];
    slot = std::move(texture);
    return slot.get();
}

Material* ResourceLibrary::AddMaterial(std::string name, std::unique_ptr<Material> material) {
    auto& slot = materials_[std::move(name)];
    slot = std::move(material);
    return slot.get();
}

AudioClip* ResourceLibrary::AddClip(std::string name, std::unique_ptr<AudioClip> clip) {
    if (!clipCatalogLoaded_) LoadClipCatalog();
    auto& slot = clips_[std::move(name)];
    slot = std::move(clip);
    return slot.get();
}

namespace Resources {
const Template* GetTemplate(std::string_view name) {
    return Runtime::Current().resources().GetTemplate(name);
}
const TextAsset* GetText(std::string_view name) {
    return Runtime::Current().resources().GetText(name);
}
Texture* GetTexture(std::string_view name) {
    return Runtime::Current().resources().GetTexture(name);
}
Material* GetMaterial(std::string_view name) {
    return Runtime::Current().resources().GetMaterial(name);
}
AudioClip* GetClip(std::string_view name) {
    return Runtime::Current().resources().GetClip(name);
}
}  // namespace Resources

}  // namespace engine
