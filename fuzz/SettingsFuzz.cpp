// Feeds arbitrary bytes to the settings store as its file, and asks it what the game asks. Whatever it
// read, what it writes back is a file of at most the limit that reads again to the same answers.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzRuntime.hpp"
#include "engine/Runtime.hpp"
#include "engine/Settings.hpp"

// Nothing here remembers names, so one runtime serves the whole run.
const fuzz_support::QuietSetup kSetup{1 << 30, false, {}, {}};

namespace {

constexpr const char* kKeys[] = {"guanggao", "cameraSwingSpeed", "a", "", "ints"};

std::vector<std::string> Answers(const engine::SettingsStore& store) {
    std::vector<std::string> answers;
    for (const char* key : kKeys) {
        answers.push_back(std::to_string(store.GetInt(key, 7)));
        answers.push_back(std::to_string(store.GetFloat(key, 0.5f)));
        answers.push_back(store.GetString(key, "x"));
        answers.push_back(store.HasKey(key) ? "has" : "not");
    }
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz_support::QuietRuntime(kSetup);
    const std::string path = runtime.persistentDataPath() + "/fuzz-settings.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::SettingsStore store(path);
    const std::vector<std::string> read = Answers(store);
    if (store.Save()) {
        std::error_code error;
        if (std::filesystem::file_size(path, error) > engine::SettingsStore::kMaxFileBytes || error)
            std::abort();
        if (Answers(engine::SettingsStore(path)) != read) std::abort();
    }
    // A file the store did not read is set aside by its save; one such file at a time is enough.
    std::filesystem::remove(path + ".damaged");
    return 0;
}
