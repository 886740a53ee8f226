#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ContentCheck.hpp"
#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"
#include "engine/Runtime.hpp"

namespace {

namespace fs = std::filesystem;
using dreadkin_app::CheckShippedContent;
using test_support::Quoted;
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
         {"text/config.xml: line 1: <Config> has no <Weapon name=\"MP5\">",
          "text/config.xml: line 1: <Config> lists 0 weapons"}},
        {"a missing layer table",
         [&](const fs::path& a) { fs::remove(a / "settings" / "PhysicsLayers.json"); },
         {"settings/PhysicsLayers.json: not found; every layer meets every other"}},
        {"a layer table whose rows disagree",
         [&](const fs::path& a) {
             WriteWholeFile(a / "settings" / "PhysicsLayers.json",
                            R"({"layers": {"Player": 8, "DeadBody": 18}, "meets": {"Player": ["Player"]}})");
         },
         {"PhysicsLayers.json: the row of \"Player\" leaves out \"DeadBody\" but the row of \"DeadBody\" "
          "does not; they meet"}},
        {"a configuration without its spawn table",
         [&](const fs::path& a) {
             std::string text = config;
             text.erase(text.find("<EnemySpawns>"),
                        text.find("</EnemySpawns>") + 14 - text.find("<EnemySpawns>"));
             WriteWholeFile(a / "text" / "config.xml", text);
         },
         {"text/config.xml: line 7: <Config> has no <EnemySpawns>"}},
        // Written as such or not, an empty table would win every battle at once and save it.
        {"an empty spawn table",
         [&](const fs::path& a) {
             std::string text = config;
             const std::size_t from = text.find("<EnemySpawns>");
             text.replace(from, text.find("</EnemySpawns>") + 14 - from, "<EnemySpawns/>");
             WriteWholeFile(a / "text" / "config.xml", text);
         },
         {"text/config.xml: line 7: <Config> has a spawn table without any <Level>"}},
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

// Every name in a folder with the bytes of each file.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder))
        contents[entry.path().filename().string()] = ReadWholeFile(entry.path());
    return contents;
}

// `text` with each "{file}", "{folder}" and "{overlay}" put in.
std::string Filled(std::string text, const std::string& file, const std::string& folder,
                   const std::string& overlay) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{file}", file}, {"{folder}", folder}, {"{overlay}", overlay}})
        for (std::size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
    return text;
}

// An overlay picture or font text the game would meet as no asset it can read stops the run with exit 3
// naming the file, before the save is read or written; left to the run, such a file was passed over for
// the shipped one, or waited on. The overlay's name holds control bytes, which every message escapes.
// Killed at the limit, a game that waits shows as no exit code at all.
TEST(ContentCheck, AnOverlayAssetTheGameCannotReadExitsThreeNamingIt) {
    test_support::ScratchFolder scratch;
    const fs::path overlay = scratch.path() / "o\x1b[2J\ny";
    const std::string shownOverlay = (scratch.path() / "o\\x1b[2J\\x0ay").string();
    const fs::path data = scratch.path() / "data";
    const fs::path persistent = data / "persistent";
    const fs::path generated = DREADKIN_TEST_GENERATED_ASSETS_DIR;
    // Root may read any file whatever its mode; without the two capabilities that let it, it may not.
    const std::string asPlayer =
        geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
    if (!asPlayer.empty() && std::system((asPlayer + "true").c_str()) != 0)
        GTEST_SKIP()
            << "running as root, and setpriv cannot drop the capabilities that let root read any file";
    struct Asset {
        std::string path;  // under the overlay, and under the build's generated assets
        std::string junk;  // a regular file of it that does not read
        std::string junkMessage;
    } assets[] = {
        {"textures/StartMenu.png", "GIF89a", "{file}: not a readable PNG: "},
        {"text/font0_cfg.txt", "512 256 wide\n8 10\n", "{file}: not a font description"},
        {"materials/StartMenu.json", R"({"shader": 7})", "materials/StartMenu.json: bad value for shader"},
        {"meshes/Effect_Blast.json", R"({"vertices": 3})",
         "meshes/Effect_Blast.json: \"vertices\" must be a list of x, y, z"},
    };
    const auto shipped = [&](const fs::path& at) {
        fs::copy_file(generated / at.parent_path().filename() / at.filename(), at);
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // null: the asset's junk
        int exitCode;
        std::vector<std::string> messages;  // each on standard error
    } cases[] = {
        {"a FIFO",
         [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         3,
         {"'{file}' is not a regular file"}},
        {"a link to a device",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         3,
         {"'{file}' is not a regular file"}},
        {"a folder",
         [](const fs::path& at) { fs::create_directories(at / "inside"); },
         3,
         {"'{file}' is not a regular file"}},
        // Sparse: the disk stays free.
        {"one byte past 64 MiB",
         [](const fs::path& at) {
             WriteWholeFile(at, "");
             fs::resize_file(at, (64u << 20) + 1);
         },
         3,
         {"'{file}' is larger than 67108864 bytes"}},
        {"a file the game may not read",
         [&](const fs::path& at) {
             shipped(at);
             fs::permissions(at, fs::perms::none);
         },
         3,
         {"cannot open '{file}': Permission denied"}},
        {"a link to nothing",
         [](const fs::path& at) { fs::create_symlink("gone", at); },
         3,
         {"'{file}' is a dangling link (to 'gone')"}},
        {"a loop of links",
         [](const fs::path& at) {
             fs::create_symlink(at.filename().string() + ".other", at);
             fs::create_symlink(at.filename(), at.string() + ".other");
         },
         3,
         {"'{file}' is a loop of links"}},
        // Read and write, but no search: the names in it can be listed, not looked at.
        {"in a folder that may not be searched",
         [&](const fs::path& at) {
             shipped(at);
             fs::permissions(at.parent_path(), fs::perms::owner_read | fs::perms::owner_write);
         },
         3,
         {"cannot reach '{file}': Permission denied",
          "the folder '{folder}' may not be searched: Permission denied"}},
        {"in a folder that cannot be listed",
         [&](const fs::path& at) {
             shipped(at);
             fs::permissions(at.parent_path(), fs::perms::owner_write | fs::perms::owner_exec);
         },
         3,
         {"cannot list the folder '{folder}': Permission denied"}},
        {"in an overlay that may not be searched",
         [&](const fs::path& at) {
             shipped(at);
             fs::permissions(overlay, fs::perms::owner_read | fs::perms::owner_write);
         },
         3,
         {"the folder '{overlay}' may not be searched: Permission denied",
          "cannot reach '{folder}': Permission denied"}},
        {"in an overlay that cannot be listed",
         [&](const fs::path& at) {
             shipped(at);
             fs::permissions(overlay, fs::perms::owner_write | fs::perms::owner_exec);
         },
         3,
         {"cannot list the folder '{overlay}': Permission denied"}},
        {"a regular file that does not read", nullptr, 3, {}},
        {"the shipped file", shipped, 0, {}},
        // Folders and files the game never asks for are fine as long as they can be had.
        {"beside a folder of the overlay's own",
         [&](const fs::path& at) {
             shipped(at);
             WriteWholeFile(overlay / "notes" / "old" / "readme.txt", "kept for later");
         },
         0,
         {}},
    };
    // What a case took away from a folder of the overlay, given back so that the next can clear it.
    const auto reopen = [&] {
        if (!fs::exists(overlay)) return;
        fs::permissions(overlay, fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(overlay))
            if (entry.symlink_status().type() == fs::file_type::directory)
                fs::permissions(entry.path(), fs::perms::owner_all);
    };
    for (const Asset& asset : assets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(asset.path + ": " + c.what);
            reopen();
            fs::remove_all(overlay);
            fs::remove_all(data);
            const fs::path file = overlay / asset.path;
            fs::create_directories(file.parent_path());
            fs::create_directories(overlay / "notes" / "old");
            fs::create_directories(persistent);
            WriteWholeFile(persistent / "MySavedGame.game", std::string("a player's progress\0\x01\x02", 22));
            if (c.make)
                c.make(file);
            else
                WriteWholeFile(file, asset.junk);
            const auto before = Contents(persistent);
            const auto run =
                test_support::RunBuiltGameThrough(std::string(engine::kAssetOverlayVariable) + "=" +
                                                      Quoted(overlay) + " timeout -s KILL 240 " + asPlayer,
                                                  "--frames 2 --data " + Quoted(data));
            if (!run) GTEST_SKIP() << "run through ctest";
            EXPECT_EQ(run->exitCode, c.exitCode) << run->err;
            std::vector<std::string> messages = c.messages;
            if (!c.make) messages.push_back(asset.junkMessage);
            const std::string shownFile = shownOverlay + "/" + asset.path;
            const std::string shownFolder = shownOverlay + "/" + fs::path(asset.path).parent_path().string();
            for (const std::string& message : messages)
                EXPECT_NE(run->err.find(Filled(message, shownFile, shownFolder, shownOverlay)),
                          std::string::npos)
                    << Filled(message, shownFile, shownFolder, shownOverlay) << "\n"
                    << run->err;
            EXPECT_EQ(run->err.find('\x1b'), std::string::npos) << run->err;
            if (c.exitCode == 0) {
                // Nothing but the junk save, which the game refuses and says so when it reads it.
                EXPECT_EQ(run->err,
                          "dreadkin: The save " + (persistent / "MySavedGame.game").string() +
                              " was not loaded (the cash 1819287649), so the game goes on as a new one\n");
            } else {
                // Stopped before the save was read (one that does not read would be set aside) or written.
                EXPECT_EQ(Contents(persistent), before);
            }
        }
    }
    reopen();
}

}  // namespace
