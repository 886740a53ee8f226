#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace fuzz_support {

struct QuietSetup {
    // Readers that remember every name they were asked for (missing resources, say) would grow without
    // end over millions of inputs, so the runtime is made afresh every so many calls.
    int renewEvery = 1000;
    // False: objects are built, none of their behaviours runs.
    bool runBehaviours = false;
    // Searched before the game's own assets.
    std::vector<std::string> assetRootsFirst;
    // Runs on every new runtime.
    std::function<void(engine::Runtime&)> then;
};

// A runtime whose log goes nowhere, made on first use and renewed as `setup` says. One setup per target.
// Its data folder lies in memory where the system has such a folder: a file rewritten on every input
// would otherwise be flushed to the disk each time it is truncated.
engine::Runtime& QuietRuntime(const QuietSetup& setup = {});
// A folder of this process for the fuzzer's own files, in memory like the runtime's; removed at exit.
const std::string& ScratchFolder();

}  // namespace fuzz_support
