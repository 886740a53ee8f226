#include "render/ResourceLoaders.hpp"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/Texture.hpp"
#include "render/PngFile.hpp"

namespace engine {

std::unique_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& shownPath,
                                         std::string name) {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    std::string error;
    if (!ReadPngRgba(path, width, height, pixels, error)) {
        LogContentProblem(fmt::format("{}: not a readable PNG: {}", shownPath, error));
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(std::move(name), width, height);
    texture->SetPixels(std::move(pixels));
    return texture;
}

namespace {

bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Applies one section ("colors", ...) of a material file; answers what is wrong, empty when nothing.
std::string ApplySection(ResourceLibrary& library, Material& material, const std::string& section,
                         const nlohmann::json& entries) {
    if (!entries.is_object()) return fmt::format("\"{}\" must be an object", section);
    for (const auto& [property, value] : entries.items()) {
        std::string bad = fmt::format("bad value for {}.{}", section, property);
        if (section == "textures") {
            if (value.is_null()) continue;
            if (!value.is_string()) return bad;
            material.SetTexture(property, library.GetTexture(value.get<std::string>()));
        } else if (section == "colors") {
            float c[4] = {0, 0, 0, 1};
            if (!ReadNumbers(value, c, 3, 4)) return bad;
            material.SetColor(property, Color(c[0], c[1], c[2], c[3]));
        } else if (section == "floats") {
            if (!value.is_number()) return bad;
            material.SetFloat(property, value.get<float>());
        } else {
            float v[2];
            if (!ReadNumbers(value, v, 2, 2)) return bad;
            if (section == "offsets")
                material.SetTextureOffset(property, Vec2(v[0], v[1]));
            else
                material.SetTextureScale(property, Vec2(v[0], v[1]));
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<Material> LoadMaterialFile(ResourceLibrary& library, const std::string& path,
                                           const std::string& shownPath, std::string name) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        LogContentProblem(fmt::format("{}: not a JSON object", shownPath));
        return nullptr;
    }
    auto material = std::make_unique<Material>(std::move(name));
    for (const auto& [key, value] : doc.items()) {
        std::string problem;
        if (key == "shader") {
            if (value.is_string())
                material->SetShader(value.get<std::string>());
            else
                problem = "bad value for shader";
        } else if (key == "textures" || key == "colors" || key == "floats" || key == "offsets" ||
                   key == "scales") {
            problem = ApplySection(library, *material, key, value);
        } else {
            problem = fmt::format("unknown key '{}'", key);
        }
        if (!problem.empty()) {
            LogContentProblem(fmt::format("{}: {}", shownPath, problem));
            return nullptr;
        }
    }
    return material;
}

}  // namespace engine
