#pragma once
#include <memory>
#include <string_view>

namespace engine {

class ResourceLibrary;
class Texture;
class Material;

// Textures from "textures/<name>.png"; materials from "materials/<name>.json". Null when absent.
std::unique_ptr<Texture> LoadTextureResource(ResourceLibrary& library, std::string_view name);
std::unique_ptr<Material> LoadMaterialResource(ResourceLibrary& library, std::string_view name);

}  // namespace engine
