/*
 * Keeps the list of scenes and notes which one to load next. A scene is a name with a builder
 * function, and its position in the list is its build index. Load only records the index; the
 * runtime tears down the old scene and runs the builder later. The free functions at the end do
 * the same on the current runtime.
 */
#include "engine/Scenes.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "content/ContentLoader.hpp"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    for (auto& entry : scenes_)
        if (entry.name == name) {
            // Registering a name again swaps the builder in place, so the scene keeps its index.
            entry.builder = std::move(builder);
            return;
        }
    scenes_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::RegisterFile(std::string name) {
    std::string file = "scenes/" + name + ".json";
    // For "menu" the path is "scenes/menu.json". The file is not touched until the scene is built,
    // so a missing one shows up only then.
    Register(std::move(name), [file](Runtime& runtime) { ContentLoader::BuildSceneFile(runtime, file); });
}

bool SceneManager::Has(std::string_view name) const { return IndexOf(name).has_value(); }

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

const std::string& SceneManager::NameAt(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string kNone;
    if (index < 0 || index >= count()) return kNone;
    return scenes_[static_cast<std::size_t>(index)].name;
}

void SceneManager::Load(std::string_view name) {
    auto index = IndexOf(name);
    if (!index) {
        Log(fmt::format("LoadScene: no scene named '{}'", name));
        return;
    }
    // A second request before the load happens replaces the first. An unknown name leaves an
    // earlier request standing.
    pending_ = *index;
}

void SceneManager::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        Log(fmt::format("LoadScene: no scene with build index {}", buildIndex));
        return;
    }
    pending_ = buildIndex;
}

namespace Scenes {
void Load(std::string_view name) { Runtime::Current().scenes().Load(name); }
void Load(int buildIndex) { Runtime::Current().scenes().Load(buildIndex); }
const std::string& ActiveName() { return Runtime::Current().scenes().activeName(); }
int ActiveIndex() { return Runtime::Current().scenes().activeIndex(); }
}  // namespace Scenes

}  // namespace engine
