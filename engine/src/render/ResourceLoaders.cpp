#include "render/ResourceLoaders.hpp"

#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/Texture.hpp"

namespace engine {

std::unique_ptr<Texture> LoadTextureResource(ResourceLibrary&, std::string_view) { return nullptr; }
std::unique_ptr<Material> LoadMaterialResource(ResourceLibrary&, std::string_view) { return nullptr; }

}  // namespace engine
