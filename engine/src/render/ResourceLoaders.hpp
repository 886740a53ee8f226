#pragma once
#include <memory>
#include <string>

namespace engine {

class ResourceLibrary;
class Texture;
class Material;
class Mesh;

// A texture from a PNG file. `shownPath` names the file in the log line written when it is not a
// readable PNG; the answer is then null.
std::unique_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& shownPath,
                                         std::string name);

// A material from a JSON file, all keys optional:
//   {"shader": "iPhone/AlphaBlend_Color", "textures": {"_MainTex": "Buttons"}, "colors": {"_Color":
//   [1,1,1,1]},
//    "floats": {"_Alpha": 0.5}, "offsets": {"_MainTex": [0, 0]}, "scales": {"_MainTex": [1, 1]}}
// Textures are looked up by name in `library`; a missing one leaves its property unset. Anything else
// amiss (not JSON, an unknown key, a value of the wrong shape) gives one log line naming `shownPath`
// and null.
std::unique_ptr<Material> LoadMaterialFile(ResourceLibrary& library, const std::string& path,
                                           const std::string& shownPath, std::string name);

// A mesh from a JSON file: {"vertices": [x, y, z, ...], "colors": [r, g, b, a, ...] (0 to 255, one per
// vertex, optional), "uv": [u, v, ...] (optional), "submeshes": [[i, j, k, ...], ...]}. A file that is not
// such an object, a list of the wrong length or an index past the vertices gives one log line naming
// `shownPath` and null.
std::shared_ptr<Mesh> LoadMeshFile(const std::string& path, const std::string& shownPath, std::string name);

}  // namespace engine
