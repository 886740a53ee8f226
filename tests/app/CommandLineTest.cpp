#include <gtest/gtest.h>

#include "CommandLine.hpp"

namespace {

using dreadkin_app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto line = ParseCommandLine({"--scene", "Dreadkin_Arena", "--frames", "120", "--dt", "0.02", "--input",
                                  "walk.txt", "--seed", "9", "--data", "/tmp/d", "--screen", "480x320"},
                                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->scene, "Dreadkin_Arena");
    EXPECT_EQ(line->frames, 120);
    EXPECT_FLOAT_EQ(line->dt, 0.02f);
    EXPECT_EQ(line->inputFile, "walk.txt");
    EXPECT_EQ(line->seed, 9u);
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_EQ(line->screenWidth, 480);
    EXPECT_EQ(line->screenHeight, 320);
}

TEST(CommandLine, WindowIsAFlagWithoutAValue) {
    std::string error;
    auto headless = ParseCommandLine({"--frames", "5"}, error);
    ASSERT_TRUE(headless) << error;
    EXPECT_FALSE(headless->window);
    auto windowed = ParseCommandLine({"--window", "--frames", "5"}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_TRUE(windowed->window);
    EXPECT_EQ(windowed->frames, 5);
}

TEST(CommandLine, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus", "1"}, "unknown argument --bogus"},
        {{"--bogus"}, "unknown argument --bogus"},
        {{"--frames"}, "missing value for --frames"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, got ten"},
        {{"--dt", "0"}, "--dt needs a positive number of seconds, got 0"},
        {{"--screen", "960by640"}, "--screen needs WIDTHxHEIGHT in pixels, got 960by640"},
        {{"stray"}, "unknown argument stray"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
