#include "ContentCheck.hpp"

#include <fmt/format.h>

#include <set>
#include <string_view>

#include "GameRegistration.hpp"
#include "core/ConfigCheck.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace dreadkin_app {

namespace {
// Templates the game's code asks for by name rather than through a scene.
constexpr const char* kTemplatesByName[] = {"ResourceConfig"};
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
