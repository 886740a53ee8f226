// Feeds arbitrary bytes to the options file reader as "/Options.dat" of the documents folder.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzRuntime.hpp"
#include "engine/Runtime.hpp"
#include "uikit/OptionsInterface.hpp"

// Nothing here remembers names, so one runtime serves the whole run.
const fuzz_support::QuietSetup kSetup{1 << 30, false, {}, {}};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz_support::QuietRuntime(kSetup);
    std::ofstream(runtime.documentsPath() + "/Options.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    OptionsInterface::Load();
    OptionsInterface::IsOpenMusic();
    OptionsInterface::IsOpenSound();
    OptionsInterface::IsRevertYAris();
    return 0;
}
