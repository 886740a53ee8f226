/*
 * Turns asset files into textures, materials and meshes. Each loader reads the whole file through
 * ResourceLibrary::ReadAsset, decodes it as PNG or JSON, checks it and fills an object held by a
 * local smart pointer, so that a problem halfway frees the partial result and gives null. A file
 * that cannot be read gives null with no log line from here, while wrong content is logged under
 * `shownPath`; `path` serves for reading only.
 */
#include "render/ResourceLoaders.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Resources.hpp"
#include "engine/Texture.hpp"
#include "render/PngFile.hpp"

namespace engine {

std::unique_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& shownPath,
                                         std::string name) {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    std::string error;
    const std::optional<std::string> bytes = ResourceLibrary::ReadAsset(path);
    if (!bytes) return nullptr;
    if (!DecodePngRgba(*bytes, width, height, pixels, error)) {
        LogContentProblem(fmt::format("{}: not a readable PNG: {}", shownPath, error));
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(std::move(name), width, height);
    // SetPixels ignores a list whose size is not width times height, so the texture is built with
    // the decoded size first.
    texture->SetPixels(std::move(pixels));
    return texture;
}

namespace {

// `out` needs room for maxCount floats. Entries past the end of the list keep what the caller put
// there, and a failure partway leaves `out` partly written, so it is to be used only after true.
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
            // Null stands for no texture and skips the property; a number or an object here fails
            // the whole material.
            if (value.is_null()) continue;
            if (!value.is_string()) return bad;
            material.SetTexture(property, library.GetTexture(value.get<std::string>()));
        } else if (section == "colors") {
            // Alpha starts at 1, so three numbers give an opaque colour: [0.5, 0, 0] becomes (0.5,
            // 0, 0, 1).
            float c[4] = {0, 0, 0, 1};
            if (!ReadNumbers(value, c, 3, 4)) return bad;
            material.SetColor(property, Color(c[0], c[1], c[2], c[3]));
        } else if (section == "floats") {
            if (!value.is_number()) return bad;
            material.SetFloat(property, value.get<float>());
        } else {
            // Only "offsets" and "scales" get this far, as LoadMaterialFile passes on no section
            // it does not know. Both take exactly two numbers.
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
    const std::optional<std::string> text = ResourceLibrary::ReadAsset(path);
    if (!text) return nullptr;
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, so
    // the check below has to come before any use of the document.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogContentProblem(fmt::format("{}: not a JSON object", shownPath));
        return nullptr;
    }
    auto material = std::make_unique<Material>(std::move(name));
    // The parsed object is walked in the sorted order of its keys, not in file order: "colors" is
    // applied before "shader" wherever the two stand in the file.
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

namespace {

// Reads a flat list of numbers, `group` at a time; empty on a value of the wrong shape.
template <class T>
bool ReadList(const nlohmann::json& doc, const char* key, std::size_t group, bool required,
              std::vector<T>& out) {
    auto it = doc.find(key);
    // A missing optional list succeeds and leaves `out` empty, which LoadMeshFile takes as not
    // given.
    if (it == doc.end()) return !required;
    // Seven numbers in groups of 3 leave a remainder of 1 and are refused; an empty list passes.
    if (!it->is_array() || it->size() % group != 0) return false;
    out.reserve(it->size());
    for (const auto& v : *it) {
        if (!v.is_number()) return false;
        // Converting to T cuts fractions when T is int: a colour value of 127.9 is read as 127.
        out.push_back(v.get<T>());
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> LoadMeshFile(const std::string& path, const std::string& shownPath, std::string name) {
    const std::optional<std::string> text = ResourceLibrary::ReadAsset(path);
    if (!text) return nullptr;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // The lambda answers a plain nullptr, which converts to the empty shared_ptr this function
    // returns, so `return fail(...)` logs and leaves in one step.
    auto fail = [&shownPath](const char* problem) {
        LogContentProblem(fmt::format("{}: {}", shownPath, problem));
        return nullptr;
    };
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    for (const auto& [key, value] : doc.items())
        if (key != "vertices" && key != "colors" && key != "uv" && key != "submeshes")
            return fail("unknown key in a mesh");
    std::vector<float> xyz, st;
    std::vector<int> rgba;
    if (!ReadList(doc, "vertices", 3, true, xyz)) return fail("\"vertices\" must be a list of x, y, z");
    // All other lists are measured against this count: 12 numbers make 4 vertices, which then need
    // 16 colour numbers and 8 texture coordinates, or none at all.
    const std::size_t count = xyz.size() / 3;
    if (!ReadList(doc, "colors", 4, false, rgba) || (!rgba.empty() && rgba.size() != count * 4))
        return fail("\"colors\" must hold r, g, b, a for every vertex");
    if (!ReadList(doc, "uv", 2, false, st) || (!st.empty() && st.size() != count * 2))
        return fail("\"uv\" must hold u, v for every vertex");
    auto submeshes = doc.find("submeshes");
    // The key is required, but its list may be empty; the mesh then gets no triangles.
    if (submeshes == doc.end() || !submeshes->is_array()) return fail("\"submeshes\" must be a list");

    auto mesh = std::make_shared<Mesh>(std::move(name));
    std::vector<Vec3> vertices(count);
    for (std::size_t i = 0; i < count; ++i)
        vertices[i] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
    mesh->SetVertices(std::move(vertices));
    if (!rgba.empty()) {
        std::vector<Color32> colors(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto byte = [&](std::size_t k) {
                // Clamped before narrowing to a byte, as 256 would otherwise wrap to 0 and -1 to
                // 255.
                return static_cast<std::uint8_t>(std::clamp(rgba[4 * i + k], 0, 255));
            };
            colors[i] = {byte(0), byte(1), byte(2), byte(3)};
        }
        mesh->SetColors(std::move(colors));
    }
    if (!st.empty()) {
        std::vector<Vec2> uv(count);
        for (std::size_t i = 0; i < count; ++i)
            uv[i] = {st[2 * i], st[2 * i + 1]};
        mesh->SetUV(std::move(uv));
    }
    int submesh = 0;
    for (const auto& list : *submeshes) {
        std::vector<std::uint32_t> indices;
        if (!list.is_array() || list.size() % 3 != 0) return fail("a submesh must be a list of triangles");
        for (const auto& index : list) {
            // The parser marks -1 and 1.0 as other number types, so both are refused here. The
            // comparison is made in 64 bits before narrowing; otherwise 4294967296 would wrap to 0
            // and pass as a vertex.
            if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= count)
                return fail("a submesh names a vertex that is not there");
            indices.push_back(index.get<std::uint32_t>());
        }
        // Submeshes are numbered from 0 in file order. An empty list takes a number too, so the
        // ones after it keep their places.
        mesh->SetTriangles(std::move(indices), submesh++);
    }
    return mesh;
}

}  // namespace engine
