#include "GameProcess.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "RuntimeFixture.hpp"
#include "engine/Runtime.hpp"

namespace test_support {

namespace {
GameRun RunGameThrough(const std::string& launcher, const std::string& buildDir,
                       const std::string& arguments) {
    ScratchFolder scratch;
    const std::filesystem::path errors = scratch.path() / "stderr";
    const std::string day = arguments.find("--date") == std::string::npos ? " --date 2000-01-01" : "";
    const std::string command =
        launcher + buildDir + "/app/dreadkin " + arguments + day + " 2>'" + errors.string() + "'";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}
}  // namespace

GameRun RunGame(const std::string& buildDir, const std::string& arguments) {
    return RunGameThrough("", buildDir, arguments);
}

std::string RunGameExecutable(const std::string& buildDir, const std::string& arguments) {
    return RunGame(buildDir, arguments).out;
}

std::optional<GameRun> RunBuiltGame(const std::string& arguments) {
    const char* buildDir = std::getenv("DREADKIN_BUILD_DIR");
    if (!buildDir) return std::nullopt;
    return RunGame(buildDir, arguments);
}

std::optional<GameRun> RunBuiltGameThrough(const std::string& launcher, const std::string& arguments) {
    const char* buildDir = std::getenv("DREADKIN_BUILD_DIR");
    if (!buildDir) return std::nullopt;
    return RunGameThrough(launcher + " ", buildDir, arguments);
}

std::optional<GameRun> RunBuiltGameWithAssets(const std::string& assetOverlay, const std::string& arguments) {
    return RunBuiltGameThrough(std::string(engine::kAssetOverlayVariable) + "='" + assetOverlay + "'",
                               arguments);
}

}  // namespace test_support
