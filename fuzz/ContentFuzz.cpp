// Feeds arbitrary text to the scene and template loader, as a scene file and as a template file, with
// every kind of the game registered; the objects are built but none of the game's behaviours runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzRuntime.hpp"
#include "GameRegistration.hpp"
#include "content/ContentLoader.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {
// Searched first for "scenes/Fuzz.json"; the template is parsed from the same file.
const std::string& FuzzRoot() {
    static const std::string root = [] {
        const std::string path = fuzz_support::ScratchFolder() + "/assets";
        std::filesystem::create_directories(path + "/scenes");
        return path;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz_support::QuietSetup setup{1000, false, {FuzzRoot()}, [](engine::Runtime& fresh) {
                                                    dreadkin_app::RegisterGame(fresh);
                                                    fresh.scenes().Register("Empty", [](engine::Runtime&) {});
                                                    fresh.scenes().RegisterFile("Fuzz");
                                                }};
    engine::Runtime& runtime = fuzz_support::QuietRuntime(setup);
    const std::string file = FuzzRoot() + "/scenes/Fuzz.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    runtime.LoadSceneNow("Fuzz");
    if (auto recipe = engine::ContentLoader::ParseTemplateFile(file, "Fuzz")) {
        engine::Template fuzz("Fuzz", recipe);
        if (engine::Object* built = fuzz.Build(runtime))
            engine::Object::Instantiate(built, {1, 2, 3}, engine::Quat(1, 0, 0, 0));
    }
    runtime.LoadSceneNow("Empty");
    return 0;
}
