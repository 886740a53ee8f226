#include "RuntimeFixture.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace test_support {

namespace {
std::atomic<unsigned> gCounter{0};
}

ScratchFolder::ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("dreadkin-test-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

engine::RuntimeOptions RuntimeFixture::Options() const {
    engine::RuntimeOptions options;
    options.dataRoot = dataRoot.string();
    options.logOutput = [](std::string_view) {};
    options.captureLog = true;
    return options;
}

void RuntimeFixture::SetUp() {
    dataRoot = std::filesystem::temp_directory_path() /
               ("dreadkin-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++));
    std::filesystem::remove_all(dataRoot);
    runtime = std::make_unique<engine::Runtime>(Options());
}

void RuntimeFixture::TearDown() {
    runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataRoot, ignored);
}

void RuntimeFixture::Restart() {
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(Options());
}

void RuntimeFixture::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        runtime->Step(dt);
}

bool RuntimeFixture::LogContains(const std::string& text) const {
    for (const auto& line : LogLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::optional<GameRun> RunBuiltGame(const std::string& arguments) {
    const char* buildDir = std::getenv("DREADKIN_BUILD_DIR");
    if (!buildDir) return std::nullopt;
    ScratchFolder scratch;
    const std::filesystem::path errors = scratch.path() / "stderr";
    const std::string command =
        std::string(buildDir) + "/app/dreadkin " + arguments + " 2>'" + errors.string() + "'";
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

}  // namespace test_support
