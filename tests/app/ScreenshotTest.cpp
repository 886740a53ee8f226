#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RuntimeFixture.hpp"

namespace {

// Runs the built executable with `arguments`; its exit code.
int RunGame(const std::string& arguments) {
    const char* buildDir = std::getenv("DREADKIN_BUILD_DIR");
    if (!buildDir) return -1;
    std::string command = std::string(buildDir) + "/app/dreadkin " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Screenshot, WritesTheLastFrameOrExitsWithTwo) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    test_support::ScratchFolder scratch;
    std::string data = "--data '" + (scratch.path() / "data").string() + "' --frames 3 --screen 96x64";
    auto shot = scratch.path() / "shot.png";
    EXPECT_EQ(RunGame(data + " --screenshot '" + shot.string() + "'"), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 8u);

    EXPECT_EQ(RunGame(data + " --screenshot '" + (scratch.path() / "missing" / "shot.png").string() + "'"),
              2);
}

}  // namespace
