#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dreadkin_app {

struct CommandLine {
    std::string scene;  // empty: the game's first scene
    std::optional<int> frames;
    float dt = 1.0f / 60.0f;
    std::string inputFile;
    std::uint32_t seed = 0;
    std::string dataDir;  // empty: the per-user folder
    int screenWidth = 960;
    int screenHeight = 640;
    std::string screenshotFile;
    bool window = false;  // the windowed device set instead of the headless one
    bool help = false;
};

// Null with a message in `error` when an argument is unknown or malformed.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace dreadkin_app
