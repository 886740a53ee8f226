#include "engine/Resources.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>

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

std::optional<std::string> ResourceLibrary::FindFile(std::string_view relativePath) const {
    namespace fs = std::filesystem;
    // Names come from scene data; nothing may climb out of the asset roots.
    fs::path relative(relativePath);
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    for (const auto& root : roots_) {
        fs::path candidate = fs::path(root) / relative;
        std::error_code error;
        const fs::file_status status = fs::status(candidate, error);
        if (fs::is_regular_file(status)) return candidate.string();
        if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none) continue;
        // Opened, a FIFO would wait for a writer and a device would never end.
        if (reportedOdd_.insert(candidate.string()).second)
            LogContentProblem(fmt::format("'{}' is not a regular file", PrintablePath(candidate.string())));
        return std::nullopt;
    }
    return std::nullopt;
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
    auto file = FindFile(fmt::format("templates/{}.json", name));
    if (!file) {
        ReportMissing("template", name);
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
        auto file = FindFile(fmt::format("text/{}{}", name, extension));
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
    auto file = FindFile(shownPath);
    if (!file) {
        ReportMissing("texture", name);
        return nullptr;
    }
    // A file that does not load is remembered as null, so its one log line is not repeated.
    auto& slot = textures_[std::string(name)];
    slot = LoadTextureFile(*file, shownPath, std::string(name));
    return slot.get();
}

Material* ResourceLibrary::GetMaterial(std::string_view name) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second.get();
    std::string shownPath = fmt::format("materials/{}.json", name);
    auto file = FindFile(shownPath);
    if (!file) {
        ReportMissing("material", name);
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
    auto file = FindFile(shownPath);
    if (!file) {
        ReportMissing("mesh", name);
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
