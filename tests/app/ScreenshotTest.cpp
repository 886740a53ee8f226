#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

int RunGame(const std::string& arguments) {
    return test_support::RunBuiltGame(arguments)->exitCode;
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
