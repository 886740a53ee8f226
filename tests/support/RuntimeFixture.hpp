#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.hpp"

namespace test_support {

// A fresh runtime per test with its log captured (not printed) and a scratch data folder.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Destroys the runtime and makes a new one on the same data folder (a restart of the game).
    void Restart();
    engine::RuntimeOptions Options() const;

    // Steps `frames` frames of `dt` seconds.
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // A tap at a point of the screen (pixels, y up): down, a frame, up, a frame.
    void TapScreen(engine::Vec2 at, int finger = 5);
    const std::vector<std::string>& LogLines() const { return runtime->log().captured(); }
    bool LogContains(const std::string& text) const;
    // How many times a sound source started the clip of that name.
    int SoundsStarted(const std::string& clip) const;

    std::unique_ptr<engine::Runtime> runtime;
    std::filesystem::path dataRoot;
};

// A file's bytes, empty when it cannot be read; and a file made or replaced with `bytes`.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

// A scratch folder removed when it goes out of scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};


}  // namespace test_support
