#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Runtime;
class Texture;
class Material;
class Mesh;
class AudioClip;
struct Recipe;

// A text file under the assets (the configuration document, a font description).
struct TextAsset {
    std::string name;
    std::string text;
    std::string file;  // where it was read from; empty for a text made in code
};

// A named recipe that builds a fresh object tree with its editor values.
class Template {
public:
    using Builder = std::function<Object*(Runtime&)>;
    Template(std::string name, std::shared_ptr<const Recipe> recipe);
    Template(std::string name, Builder builder);

    const std::string& name() const { return name_; }
    // Builds the tree; Awake and OnEnable have run on its active behaviours when this returns.
    Object* Build(Runtime& runtime) const;

private:
    std::string name_;
    std::shared_ptr<const Recipe> recipe_;
    Builder builder_;
};

// Named resources. Files are looked up under each root in turn (the source assets, then the generated
// ones): templates in "templates/<name>.json", text in "text/<name>" with ".xml", ".txt" or no extension,
// materials in "materials/<name>.json", textures in "textures/<name>.png", meshes in
// "meshes/<name>.json", clips in "audio/clips.json".
// A missing name answers null and writes one log line per name.
class ResourceLibrary {
public:
    explicit ResourceLibrary(std::vector<std::string> roots);
    ~ResourceLibrary();

    const Template* GetTemplate(std::string_view name);
    const TextAsset* GetText(std::string_view name);
    Texture* GetTexture(std::string_view name);
    Material* GetMaterial(std::string_view name);
    // Shared by every filter that shows it.
    std::shared_ptr<Mesh> GetMesh(std::string_view name);
    AudioClip* GetClip(std::string_view name);

    // Templates built by code, and resources made by tests; a later one replaces an earlier one.
    void AddTemplate(std::string name, Template::Builder builder);
    void AddText(std::string name, std::string text);
    Texture* AddTexture(std::string name, std::unique_ptr<Texture> texture);
    Material* AddMaterial(std::string name, std::unique_ptr<Material> material);
    AudioClip* AddClip(std::string name, std::unique_ptr<AudioClip> clip);

    // The names of the templates asked for so far that parsed, in name order.
    std::vector<std::string> TemplateNames() const;
    // The first root that holds `relativePath` as a regular file, joined with it. Anything else there (a
    // FIFO, a device, a folder, a link to nothing or round in a loop, a name in a folder that may not be
    // searched) is a content problem, not a file to pass over for the next root's.
    std::optional<std::string> FindFile(std::string_view relativePath) const;
    // Looks at every file under root `rootIndex` without reading it: each must be a regular file (links
    // followed) of at most kMaxAssetBytes that opens for reading, and each folder must list and let its
    // names be looked at; a folder where a later root holds a file stands in for that file. Each that is
    // not is a content problem naming it, once (FindFile does not tell it again). Answers the paths of the
    // good files, relative to the root, in name order; nothing for a root that does not exist.
    std::vector<std::string> CheckFiles(std::size_t rootIndex) const;
    // An asset larger than this is broken content, not something to take all memory for.
    static constexpr std::size_t kMaxAssetBytes = 64 << 20;
    // The whole of the asset file `path`: a regular file of at most kMaxAssetBytes. Null, with a content
    // problem naming it, when it is anything else or cannot be read.
    static std::optional<std::string> ReadAsset(const std::string& path);
    const std::vector<std::string>& roots() const { return roots_; }

private:
    void ReportMissing(std::string_view kind, std::string_view name);
    // FindFile, with `broken` true when it found the file broken (and told so) rather than missing.
    std::optional<std::string> FindFile(std::string_view relativePath, bool& broken) const;
    // A content problem about the asset path `path`, the first time only.
    void ReportOdd(const std::string& path, const std::string& why) const;
    void LoadClipCatalog();

    std::vector<std::string> roots_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::map<std::string, bool, std::less<>> reportedMissing_;
    // Asset paths found to be no asset, told once each.
    mutable std::set<std::string> reportedOdd_;
    bool clipCatalogLoaded_ = false;
};

namespace Resources {
const Template* GetTemplate(std::string_view name);
const TextAsset* GetText(std::string_view name);
Texture* GetTexture(std::string_view name);
Material* GetMaterial(std::string_view name);
AudioClip* GetClip(std::string_view name);
}  // namespace Resources

}  // namespace engine
