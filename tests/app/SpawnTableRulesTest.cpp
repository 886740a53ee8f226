#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Quoted;
using test_support::ReadWholeFile;
using test_support::WriteWholeFile;

// What the spawn table leaves open for a level is played by its rules, not refused: a level without
// waves is won on its second frame, an id that is no kind brings a zombie and a source that is no door
// a grave; each is logged. The arena fights level 1 of a new game, here the level put first.
TEST(SpawnTableRules, AreFollowedByTheGameItself) {
    test_support::ScratchFolder scratch;
    const std::string config = ReadWholeFile(fs::path(DREADKIN_TEST_ASSETS_DIR) / "text" / "config.xml");
    const auto withFirstLevel = [&](const std::string& level) {
        std::string text = config;
        return text.insert(text.find("<Level>"), level + "\n");
    };
    const auto oneEntry = [&](const std::string& enemy) {
        return withFirstLevel("<Level><Wave intermission=\"0\"><Round intermission=\"0\">" + enemy +
                              "</Round></Wave></Level>");
    };
    struct Case {
        const char* what;
        std::string text;
        int frames;
        std::vector<std::string> logged;  // whole lines, in this order
        bool won;
    } cases[] = {
        {"a level without waves, its first frame", withFirstLevel("<Level/>"), 1, {"start"}, false},
        {"a level without waves, its second frame",
         withFirstLevel("<Level/>"),
         2,
         {"GameParametersXML: level 1 has no Wave, the battle is won once no enemy is left", "wave num:0",
          "Level 1 won"},
         true},
        // Skipped, the entry would leave the level to be won at once; a zombie holds it.
        {"an unknown kind",
         oneEntry("<Enemy id=\"ghoul\" count=\"1\" from=\"door\"/>"),
         120,
         {"GameParametersXML: Enemy id=\"ghoul\" is no enemy kind, zombies are used", "wave num:1", "Wave 1",
          "Round 1"},
         false},
        {"an unknown source",
         oneEntry("<Enemy id=\"zombie\" count=\"1\" from=\"sky\"/>"),
         120,
         {"GameParametersXML: Enemy from=\"sky\" is neither grave nor door, a grave is used", "wave num:1",
          "Wave 1", "Round 1"},
         false},
    };
    for (const Case& c : cases) {
        const fs::path overlay = scratch.path() / "overlay";
        const fs::path data = scratch.path() / "data";
        fs::remove_all(overlay);
        fs::remove_all(data);
        fs::create_directories(overlay / "text");
        WriteWholeFile(overlay / "text" / "config.xml", c.text);
        const auto run = test_support::RunBuiltGameWithAssets(
            overlay.string(),
            "--scene Dreadkin_Arena --frames " + std::to_string(c.frames) + " --data " + Quoted(data));
        if (!run) GTEST_SKIP() << "run through ctest";
        EXPECT_EQ(run->exitCode, 0) << c.what << "\n" << run->err;
        std::size_t at = 0;
        for (const std::string& line : c.logged) {
            at = run->out.find("\n" + line + "\n", at);
            EXPECT_NE(at, std::string::npos) << c.what << ": " << line << "\n" << run->out;
            if (at == std::string::npos) break;
        }
        EXPECT_EQ(run->out.find("\nLevel 1 won\n") != std::string::npos, c.won) << c.what << "\n" << run->out;
        // The grave is found: the entry is not sent through a door.
        EXPECT_EQ(run->out.find("no grave in reach"), std::string::npos) << c.what << "\n" << run->out;
    }
}

}  // namespace
