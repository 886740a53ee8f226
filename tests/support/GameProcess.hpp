#pragma once
#include <optional>
#include <string>

namespace test_support {

// What one run of the built game executable did.
struct GameRun {
    int exitCode = -1;  // -1 when it did not exit by itself or could not be run
    std::string out;    // standard output: the log
    std::string err;    // standard error: messages
};

// Runs the game executable built in `buildDir` with `arguments` (already quoted for the shell). Unless
// the arguments name a day with --date, the run takes the run script's day as today, so that its log is
// the same on any day.
GameRun RunGame(const std::string& buildDir, const std::string& arguments);
// What RunGame printed to standard output; empty when it could not be run.
std::string RunGameExecutable(const std::string& buildDir, const std::string& arguments);
// RunGame in the build that ctest names; null outside ctest.
std::optional<GameRun> RunBuiltGame(const std::string& arguments);
// RunBuiltGame with the executable started by `launcher`, a command that runs the rest of its line (such
// as "prlimit --fsize=512").
std::optional<GameRun> RunBuiltGameThrough(const std::string& launcher, const std::string& arguments);
// RunBuiltGame with the files under `assetOverlay` standing in for the game's own assets of the same path.
std::optional<GameRun> RunBuiltGameWithAssets(const std::string& assetOverlay, const std::string& arguments);

}  // namespace test_support
