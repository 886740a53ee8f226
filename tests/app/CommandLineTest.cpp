/*
 * Checks how the game's arguments are turned into settings and how a frame count is worked out for
 * an input script. ParseCommandLine returns the settings, or nothing together with a message in
 * the error string passed to it. The tests cover a full set of options, the limits themselves,
 * values just outside them and the exact wording of the refusals. FramesForScript is tested apart
 * from the parser, with numbers that strain float and int.
 */
#include <gtest/gtest.h>

#include "CommandLine.hpp"

namespace {

using dreadkin_app::FramesForScript;
using dreadkin_app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto line = ParseCommandLine(
        {"--scene", "Dreadkin_Arena", "--frames", "120", "--dt", "0.02", "--input", "walk.txt", "--seed", "9",
         "--data", "/tmp/d", "--screen", "480x320", "--date", "2031-05-06"},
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
    EXPECT_EQ(line->date, "2031-05-06");
}

TEST(CommandLine, TakesTheEdgesOfItsLimits) {
    std::string error;
    // The limits are inclusive. 2024 is a leap year, so its 29 February is a real day.
    auto line = ParseCommandLine({"--dt", "0.001", "--screen", "8192x8192", "--date", "2024-02-29"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_FLOAT_EQ(line->dt, 0.001f);
    EXPECT_EQ(line->screenWidth, 8192);
    line = ParseCommandLine({"--dt", "0.25", "--screen", "1x1"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_FLOAT_EQ(line->dt, 0.25f);
    for (const char* day : {"0001-01-01", "9999-12-31"})
        EXPECT_EQ(ParseCommandLine({"--date", day}, error)->date, day) << error;
    // No arguments at all is a valid command line.
    EXPECT_TRUE(ParseCommandLine({}, error)->date.empty()) << "the system's date unless told";
}

TEST(CommandLine, WindowIsAFlagWithoutAValue) {
    std::string error;
    auto headless = ParseCommandLine({"--frames", "5"}, error);
    ASSERT_TRUE(headless) << error;
    EXPECT_FALSE(headless->window);
    // Were the flag to take a value, it would swallow "--frames" and leave "5" as a stray
    // argument.
    auto windowed = ParseCommandLine({"--window", "--frames", "5"}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_TRUE(windowed->window);
    EXPECT_EQ(windowed->frames, 5);
}

TEST(CommandLine, RejectsBadArguments) {
    // The message is compared whole. An unknown name is reported even when no value follows it, so
    // the name is judged before the value. Long arguments are cut to 64 characters plus "...", and
    // control bytes are printed as codes such as \x1b, so a bad argument can neither flood nor
    // steer the terminal. "-999-01-01" is as long as a proper date, so its length alone does not
    // give it away; 2025 has no 29 February.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus", "1"}, "unknown argument --bogus"},
        {{"--bogus"}, "unknown argument --bogus"},
        {{"--frames"}, "missing value for --frames"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, got ten"},
        {{"--dt", "0"}, "--dt needs a number of seconds from 0.001 to 0.25, got 0"},
        {{"--dt", "0.0009"}, "--dt needs a number of seconds from 0.001 to 0.25, got 0.0009"},
        {{"--dt", "1e-30"}, "--dt needs a number of seconds from 0.001 to 0.25, got 1e-30"},
        {{"--dt", "0.26"}, "--dt needs a number of seconds from 0.001 to 0.25, got 0.26"},
        {{"--dt", "1000"}, "--dt needs a number of seconds from 0.001 to 0.25, got 1000"},
        {{"--dt", "nan"}, "--dt needs a number of seconds from 0.001 to 0.25, got nan"},
        {{"--frames", "99999999999"}, "--frames needs a whole number of frames, got 99999999999"},
        {{"--screen", "960by640"}, "--screen needs WIDTHxHEIGHT of 1 to 8192 pixels each, got 960by640"},
        {{"--screen", "8193x640"}, "--screen needs WIDTHxHEIGHT of 1 to 8192 pixels each, got 8193x640"},
        {{"--screen", "960x100000"}, "--screen needs WIDTHxHEIGHT of 1 to 8192 pixels each, got 960x100000"},
        {{"--data", ""}, "--data needs a folder, got an empty name"},
        {{"--input", ""}, "--input needs a file, got an empty name"},
        {{"--scene", ""}, "--scene needs a scene name, got an empty name"},
        {{"--screenshot", ""}, "--screenshot needs a file, got an empty name"},
        {{"--frames", std::string(1 << 20, '9')},
         "--frames needs a whole number of frames, got " + std::string(64, '9') + "..."},
        {{"--dt", "0.1\n\x1b[2J"}, "--dt needs a number of seconds from 0.001 to 0.25, got 0.1\\x0a\\x1b[2J"},
        {{std::string(1 << 20, '-')}, "unknown argument " + std::string(64, '-') + "..."},
        {{"--date", "2025-02-29"}, "--date needs a day as YYYY-MM-DD, got 2025-02-29"},
        {{"--date", "today"}, "--date needs a day as YYYY-MM-DD, got today"},
        {{"--date", "2025-1-01"}, "--date needs a day as YYYY-MM-DD, got 2025-1-01"},
        {{"--date", "-999-01-01"}, "--date needs a day as YYYY-MM-DD, got -999-01-01"},
        {{"--date", "0000-12-31"}, "--date needs a day as YYYY-MM-DD, got 0000-12-31"},
        {{"--date", "-001-01-01"}, "--date needs a day as YYYY-MM-DD, got -001-01-01"},
        {{"stray"}, "unknown argument stray"},
    };
    for (const auto& c : cases) {
        // A fresh string per row, so a message from the row before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// Without --frames a script runs until one second past its last event; a count an int cannot hold is
// refused instead of wrapping.
TEST(CommandLine, FramesForAScriptFitOrAreRefused) {
    // The counts are the whole part of (last event + 1) / step, plus one. For 0 s at 0.25 s that
    // is 4 + 1 = 5. For 80 s, 81 divided by the float nearest 1/60 falls just short of 4860, so
    // 4859 + 1.
    EXPECT_EQ(FramesForScript(80.0f, 1.0f / 60.0f), 4860);
    EXPECT_EQ(FramesForScript(0.0f, 0.25f), 5);
    EXPECT_EQ(FramesForScript(2.0f, 0.001f), 3000) << "3 s at 0.001 s is 2999.9998 frames in float";
    // Float cannot hold 5e8 + 1, so the added second is lost: 5e8 / 0.25 + 1 = 2000000001, still
    // below the int limit of 2147483647.
    EXPECT_EQ(FramesForScript(5e8f, 0.25f), 2000000001);
    // About 6e10 frames, then 3e9, both too many for an int; in the last case the division
    // overflows float itself.
    EXPECT_EQ(FramesForScript(1e9f, 1.0f / 60.0f), std::nullopt);
    EXPECT_EQ(FramesForScript(3e6f, 0.001f), std::nullopt);
    EXPECT_EQ(FramesForScript(3e38f, 0.001f), std::nullopt);
}

}  // namespace
