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
    std::string date;  // "YYYY-MM-DD" the game takes as today; empty: the system's date
    bool window = false;  // the windowed device set instead of the headless one
    bool help = false;
};

// The limits the command line keeps a run within.
inline constexpr float kMinDt = 0.001f;  // below, an input script's events would need too many frames
inline constexpr float kMaxDt = 0.25f;   // above, enemies fall through the floor and physics steps pile up
inline constexpr int kMaxScreenSide = 8192;

// Null with a message in `error` when an argument is unknown or malformed.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
// The frames a run without --frames takes for an input script ending at `endTime` seconds: one second
// past its end. Null when that many frames cannot be counted.
std::optional<int> FramesForScript(float endTime, float dt);

}  // namespace dreadkin_app
