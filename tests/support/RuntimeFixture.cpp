/*
 * Gives each test an engine runtime on a temporary data folder and drives it frame by frame. SetUp
 * fixes the folder's path before it builds the runtime, since the options carry that path;
 * TearDown goes the other way, runtime first and folder after. Folder names join the process id
 * with one counter shared by fixtures and scratch folders, so test processes running side by side,
 * and repeated set-ups within one, stay apart.
 */
#include "RuntimeFixture.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/AudioDevice.hpp"

namespace test_support {

namespace {
std::atomic<unsigned> gCounter{0};
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

ScratchFolder::ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("dreadkin-test-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++));
    // Process ids come round again, so a folder left by an earlier run could otherwise hand its
    // files to this test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // With an error code a failed removal does not throw; an exception leaving a destructor would
    // end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

engine::RuntimeOptions RuntimeFixture::Options() const {
    engine::RuntimeOptions options;
    options.dataRoot = dataRoot.string();
    options.logOutput = [](std::string_view) {};
    options.captureLog = true;
    // Counted by the runtime; a test that provokes one asks for the count.
    options.failedWriteOutput = [](std::string_view) {};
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
    // Assigning the new runtime straight away would build it while the old one still lived on the
    // same folder.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(Options());
}

void RuntimeFixture::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        runtime->Step(dt);
}

void RuntimeFixture::TapScreen(engine::Vec2 at, int finger) {
    runtime->input().TouchDown(finger, at);
    StepFrames(1);
    runtime->input().TouchUp(finger);
    StepFrames(1);
}

bool RuntimeFixture::LogContains(const std::string& text) const {
    for (const auto& line : LogLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

int RuntimeFixture::SoundsStarted(const std::string& clip) const {
    int count = 0;
    for (const auto& started : runtime->audio().started())
        if (started.clip == clip) ++count;
    return count;
}

}  // namespace test_support
