#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "ContentCheck.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using dreadkin_app::CheckShippedContent;
using test_support::ReadWholeFile;
using test_support::WriteWholeFile;

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TEST(ContentCheck, TheShippedContentIsWhole) {
    const std::vector<std::string> problems = CheckShippedContent();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// A copy of the source assets with one file broken, over the build's generated ones: each breakage is
// named with its file and place.
TEST(ContentCheck, MissingOrMalformedContentIsNamedWithWhereItIs) {
    const fs::path source = DREADKIN_TEST_ASSETS_DIR;
    const std::string config = ReadWholeFile(source / "text" / "config.xml");
    const std::string zombie = ReadWholeFile(source / "templates" / "Zombie.json");
    const std::string arena = ReadWholeFile(source / "scenes" / "Dreadkin_Arena.json");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        std::vector<std::string> named;  // each must appear in some problem
    } cases[] = {
        {"a truncated enemy template",
         [&](const fs::path& a) {
             WriteWholeFile(a / "templates" / "Zombie.json", zombie.substr(0, zombie.size() / 2));
         },
         {"templates/Zombie.json: not valid JSON",
          "templates/ResourceConfig.json: ResourceConfig: enemy: bad value for ResourceConfigScript.enemy"}},
        {"a missing enemy template",
         [&](const fs::path& a) { fs::remove(a / "templates" / "Zombie.json"); },
         {"Resources: no template named 'Zombie'"}},
        {"an unknown behaviour in a template",
         [&](const fs::path& a) {
             std::string text = zombie;
             text.replace(text.find("\"type\": \"") + 9, 0, "Unheard");
             WriteWholeFile(a / "templates" / "Zombie.json", text);
         },
         {"templates/Zombie.json: Zombie: unknown component kind 'Unheard"}},
        {"a truncated scene",
         [&](const fs::path& a) {
             WriteWholeFile(a / "scenes" / "Dreadkin_Arena.json", arena.substr(0, 40));
         },
         {"scenes/Dreadkin_Arena.json: not valid JSON"}},
        {"an empty configuration",
         [&](const fs::path& a) { WriteWholeFile(a / "text" / "config.xml", ""); },
         {"text/config.xml: the configuration text is empty"}},
        {"a truncated configuration",
         [&](const fs::path& a) {
             WriteWholeFile(a / "text" / "config.xml", config.substr(0, config.size() / 2));
         },
         {"text/config.xml: not well formed at line "}},
        {"a missing configuration",
         [&](const fs::path& a) { fs::remove(a / "text" / "config.xml"); },
         {"Resources: no text named 'config'", "ResourceConfigScript.configXml"}},
        {"a configuration without weapons",
         [&](const fs::path& a) {
             WriteWholeFile(a / "text" / "config.xml",
                            "<Config><Global startMoney=\"1\"/><Player hp=\"1\"/><Monster name=\"Zombie\"/>"
                            "<EnemySpawns/></Config>");
         },
         {"text/config.xml: no <Weapon> element"}},
        {"a configuration without its spawn table",
         [&](const fs::path& a) {
             std::string text = config;
             text.erase(text.find("<EnemySpawns>"),
                        text.find("</EnemySpawns>") + 14 - text.find("<EnemySpawns>"));
             WriteWholeFile(a / "text" / "config.xml", text);
         },
         {"text/config.xml: no <EnemySpawns> under <Config>"}},
    };
    for (const Case& c : cases) {
        test_support::ScratchFolder scratch;
        const fs::path assets = scratch.path() / "assets";
        fs::copy(source, assets, fs::copy_options::recursive);
        c.breakIt(assets);
        const std::vector<std::string> problems =
            CheckShippedContent({assets.string(), DREADKIN_TEST_GENERATED_ASSETS_DIR});
        for (const std::string& named : c.named)
            EXPECT_TRUE(AnyContains(problems, named)) << c.what << ": " << named << "\n" << Joined(problems);
    }
}

// An empty spawn table written as such is content, not damage: the battle is an instant win.
TEST(ContentCheck, AnEmptySpawnTableWrittenAsSuchPasses) {
    const fs::path source = DREADKIN_TEST_ASSETS_DIR;
    test_support::ScratchFolder scratch;
    const fs::path assets = scratch.path() / "assets";
    fs::copy(source, assets, fs::copy_options::recursive);
    std::string text = ReadWholeFile(source / "text" / "config.xml");
    const std::size_t from = text.find("<EnemySpawns>");
    text.replace(from, text.find("</EnemySpawns>") + 14 - from, "<EnemySpawns/>");
    WriteWholeFile(assets / "text" / "config.xml", text);
    const std::vector<std::string> problems =
        CheckShippedContent({assets.string(), DREADKIN_TEST_GENERATED_ASSETS_DIR});
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The check reads content only: it makes no folder, so a run killed during it leaves nothing behind in
// the temporary folder (where a data folder of its own would have gone).
TEST(ContentCheck, MakesNothingOnTheDisk) {
    test_support::ScratchFolder scratch;
    const fs::path temporary = scratch.path() / "tmp";
    fs::create_directories(temporary);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, temporary.c_str(), IN_CREATE), 0);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    const std::vector<std::string> problems = CheckShippedContent();
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    alignas(inotify_event) char events[4096];
    const ssize_t got = read(watch, events, sizeof events);
    std::string made;
    for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        made += std::string(event->len ? event->name : "") + "\n";
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    close(watch);
    EXPECT_EQ(made, "");
}

}  // namespace
