// Feeds arbitrary bytes to the settings store as its file, and asks it what the game asks.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzRuntime.hpp"
#include "engine/Runtime.hpp"
#include "engine/Settings.hpp"

// Nothing here remembers names, so one runtime serves the whole run.
const fuzz_support::QuietSetup kSetup{1 << 30, false, {}, {}};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz_support::QuietRuntime(kSetup);
    const std::string path = runtime.persistentDataPath() + "/fuzz-settings.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::SettingsStore store(path);
    for (const char* key : {"guanggao", "cameraSwingSpeed", "a", "", "ints"}) {
        store.GetInt(key, 7);
        store.GetFloat(key, 0.5f);
        store.GetString(key, "x");
        store.HasKey(key);
    }
    return 0;
}
