/*
 * Keeps one silent engine runtime alive across many fuzzer inputs and replaces it after a set
 * number of calls. QuietRuntime takes the scratch path first, builds the runtime from the caller's
 * setup, and returns that same object until its call count runs out.
 */
#include "FuzzRuntime.hpp"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Runtime.hpp"
#include "platform/DefaultPaths.hpp"

namespace fuzz_support {

const std::string& ScratchFolder() {
    static const struct Folder {
        std::string path;
        Folder() {
            std::error_code error;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                                   ? "/dev/shm"
                                                   : std::filesystem::temp_directory_path();
            // The process id in the name keeps fuzzers running side by side out of each other's
            // files.
            path = (base / ("dreadkin-fuzz-" + std::to_string(::getpid()))).string();
            std::filesystem::create_directories(path, error);
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    } folder;
    return folder.path;
}

engine::Runtime& QuietRuntime(const QuietSetup& setup) {
    // Made before the runtime's holder, the folder is removed after it: the runtime writes its settings
    // into the folder as it ends.
    static const std::string& scratch = ScratchFolder();
    static std::unique_ptr<engine::Runtime> runtime;
    static int calls = 0;
    // The call that builds is not counted, because the null test ends the condition early. With
    // renewEvery 1000, calls 2 to 1000 count 1 to 999 and reuse the runtime, and call 1001 renews
    // it.
    if (!runtime || ++calls >= setup.renewEvery) {
        calls = 0;
        // Ends the old runtime before the next is constructed, so two never exist at once.
        // References from earlier calls die here.
        runtime.reset();
        engine::RuntimeOptions options;
        options.logOutput = [](std::string_view) {};
        options.runBehaviours = setup.runBehaviours;
        options.dataRoot = scratch + "/data";
        options.assetRoots = setup.assetRootsFirst;
        for (const std::string& root : engine::DefaultAssetRoots())
            options.assetRoots.push_back(root);
        runtime = std::make_unique<engine::Runtime>(options);
        if (setup.then) setup.then(*runtime);
    }
    return *runtime;
}

}  // namespace fuzz_support
