#include "ContentCheck.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <set>
#include <string_view>

#include "GameRegistration.hpp"
#include "core/ConfigCheck.hpp"
#include "core/Constants.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "uikit/Font.hpp"

namespace dreadkin_app {

namespace {
// Templates the game's code asks for by name rather than through a scene.
constexpr const char* kTemplatesByName[] = {"ResourceConfig"};
// The bitmap fonts the game's screens ask for by name.
constexpr std::string_view kFontsByName[] = {Dreadkin::ConstData::FONT_NAME0, Dreadkin::ConstData::FONT_NAME1,
                                             Dreadkin::ConstData::FONT_NAME2,
                                             Dreadkin::ConstData::FONT_NAME3};

// The folders the build itself puts the game's assets in. Their pictures come from the build's own
// generator and are decoded by its tests; decoding them all again would cost every start about a third
// of a second.
std::set<std::string> BuildsOwnAssetRoots() {
    std::vector<std::string> roots = engine::Paths::AssetRoots();
    if (const char* overlay = std::getenv(engine::kAssetOverlayVariable);
        overlay && *overlay && !roots.empty())
        roots.erase(roots.begin());
    return {roots.begin(), roots.end()};
}

// The name GetTexture takes for the asset file `relative`, empty when it is no picture.
std::string PictureName(const std::string& relative) {
    constexpr std::string_view folder = "textures/", extension = ".png";
    if (relative.size() <= folder.size() + extension.size() || relative.rfind(folder, 0) != 0 ||
        relative.compare(relative.size() - extension.size(), extension.size(), extension) != 0)
        return {};
    return relative.substr(folder.size(), relative.size() - folder.size() - extension.size());
}

// Loads what the screens need of the font `name`, as its first use would: its material and its
// description, which must read as one.
void CheckFont(engine::ResourceLibrary& resources, std::string_view name) {
    resources.GetMaterial(fmt::format("{}_M", name));
    const engine::TextAsset* description = resources.GetText(fmt::format("{}_cfg", name));
    if (!description || Font().Parse(description->text)) return;
    engine::LogContentProblem(fmt::format(
        "{}: not a font description: the first line must be six whole numbers (the texture's width and "
        "height, a cell's width and height, the x and y offsets) with cells no wider than the texture, the "
        "second the advance widths",
        description->file.empty() ? "text/" + description->name : engine::PrintablePath(description->file)));
}
}  // namespace

std::vector<std::string> CheckShippedContent(const std::vector<std::string>& assetRoots) {
    engine::RuntimeOptions options;
    options.assetRoots = assetRoots;
    // The layer table is read at start and says what is wrong with it only in the log.
    std::vector<std::string> layerTableProblems;
    options.logOutput = [&layerTableProblems](std::string_view line) {
        if (line.find("PhysicsLayers.json") != std::string_view::npos) layerTableProblems.emplace_back(line);
    };
    options.runBehaviours = false;
    // Nothing to save, and a run killed during the check leaves no folder behind.
    options.dataFolder = false;
    engine::Runtime check(options);
    RegisterGame(check);

    // Every file of every root, before anything reads one: an asset that is no file, or cannot be had,
    // must not leave the game to pass over it for a shipped one of the same name, or to wait on it.
    const std::set<std::string> buildsOwn = BuildsOwnAssetRoots();
    std::vector<std::string> pictures;
    for (std::size_t root = 0; root < check.resources().roots().size(); ++root) {
        const std::vector<std::string> files = check.resources().CheckFiles(root);
        if (buildsOwn.count(check.resources().roots()[root])) continue;
        for (const std::string& file : files)
            if (std::string name = PictureName(file); !name.empty()) pictures.push_back(std::move(name));
    }
    for (const std::string& name : pictures)
        check.resources().GetTexture(name);
    for (std::string_view font : kFontsByName)
        CheckFont(check.resources(), font);

    for (int index = 0; index < check.scenes().count(); ++index)
        check.LoadSceneNow(check.scenes().NameAt(index));
    for (const char* name : kTemplatesByName)
        check.resources().GetTemplate(name);
    // Building a template may name others; build until no new one turns up.
    std::set<std::string> built;
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::string& name : check.resources().TemplateNames()) {
            if (!built.insert(name).second) continue;
            grew = true;
            if (const engine::Template* recipe = check.resources().GetTemplate(name)) recipe->Build(check);
        }
    }

    // A template that does not read is reported each time it is asked for; once is enough here.
    std::vector<std::string> problems = layerTableProblems;
    std::set<std::string> seen(layerTableProblems.begin(), layerTableProblems.end());
    for (const std::string& problem : check.contentProblems())
        if (seen.insert(problem).second) problems.push_back(problem);
    const engine::Template* holder = check.resources().GetTemplate("ResourceConfig");
    engine::Object* configHolder = holder ? holder->Build(check) : nullptr;
    const ResourceConfigScript* resources =
        configHolder ? configHolder->GetComponent<ResourceConfigScript>() : nullptr;
    if (!resources) {
        if (holder) problems.push_back("templates/ResourceConfig.json: no ResourceConfigScript");
    } else if (!resources->configXml) {
        problems.push_back("templates/ResourceConfig.json: ResourceConfigScript.configXml names no text");
    } else {
        const std::string& file = resources->configXml->file;
        for (const std::string& wrong : Dreadkin::CheckConfigDocument(resources->configXml->text))
            problems.push_back(fmt::format(
                "{}: {}", file.empty() ? "text/" + resources->configXml->name : engine::PrintablePath(file),
                wrong));
    }
    return problems;
}

}  // namespace dreadkin_app
