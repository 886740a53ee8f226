#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Quoted;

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

// A picture that cannot be written costs nothing else: the settings are written all the same and every
// failure is told. A settings write that fails too outweighs the picture: exit 4.
TEST(Screenshot, APictureThatFailsStillLeavesTheSettingsWritten) {
    test_support::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path settings = data / "persistent" / "settings.json";
    const std::string arguments = "--frames 3 --screen 96x64 --data " + Quoted(data) + " --screenshot " +
                                  Quoted(scratch.path() / "missing" / "shot.png");
    // The launcher puts a folder where the settings' temporary of the id it hands on would go.
    const std::string blockSettings = "sh -c 'mkdir -p " + (data / "persistent").string() + " && mkdir " +
                                      settings.string() + ".$$.tmp && exec \"$0\" \"$@\"'";
    struct Case {
        const char* what;
        std::string launcher;
        int exitCode;
        bool settingsWritten;
        std::string settingsMessage;
    } cases[] = {
        {"the picture alone fails", "", 2, true, ""},
        {"the settings fail too", blockSettings, 4, false, "dreadkin: Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        const auto run = test_support::RunBuiltGameThrough(c.launcher, arguments);
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, c.exitCode) << run->err;
        EXPECT_NE(run->err.find("dreadkin: cannot write the screenshot " +
                                (scratch.path() / "missing" / "shot.png").string()),
                  std::string::npos)
            << run->err;
        EXPECT_EQ(fs::is_regular_file(settings), c.settingsWritten);
        if (!c.settingsMessage.empty()) {
            EXPECT_NE(run->err.find(c.settingsMessage), std::string::npos) << run->err;
        }
    }
}

}  // namespace
