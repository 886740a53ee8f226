#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameProcess.hpp"
#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Quoted;
using test_support::ReadWholeFile;
using test_support::RunBuiltGame;
using test_support::WriteWholeFile;

// Where the fields of a save file lie, walked from its own bytes (names under 128 bytes).
struct SaveLayout {
    struct WeaponAt {
        std::string name;
        std::size_t kind, damage, interval, accuracy, mark, ownership;
    };
    std::vector<WeaponAt> weapons;
    std::size_t slots = 0, armour = 0;

    explicit SaveLayout(const std::string& bytes) {
        std::int32_t count = 0;
        std::memcpy(&count, bytes.data() + 12, 4);
        std::size_t at = 16;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 4]));
            WeaponAt w{bytes.substr(at + 5, length), at, 0, 0, 0, 0, 0};
            at += 5 + length + 4;  // past the kind, the name and the ammunition
            w.damage = at;
            w.interval = at + 8;
            w.accuracy = at + 16;
            w.mark = at + 36;
            w.ownership = at + 37;
            at += 41;
            weapons.push_back(w);
        }
        slots = at;
        armour = at + 12 + 32 + 4;
    }
    const WeaponAt& Weapon(const std::string& name) const {
        for (const WeaponAt& w : weapons)
            if (w.name == name) return w;
        ADD_FAILURE() << "no weapon " << name;
        return weapons.front();
    }
};

void PutInt32(std::string& bytes, std::size_t at, std::int32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}
void PutDouble(std::string& bytes, std::size_t at, double value) {
    std::memcpy(bytes.data() + at, &value, 8);
}
std::int32_t Int32At(const std::string& bytes, std::size_t at) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

constexpr std::size_t kCash = 0, kLevel = 8;

// A game played on the data folder of `scratch`: the level-up key in a battle, which saves.
class SavedProgress : public ::testing::Test {
protected:
    fs::path Data() const { return scratch.path() / "data"; }
    fs::path Save() const { return Data() / "persistent" / "MySavedGame.game"; }
    fs::path Settings() const { return Data() / "persistent" / "settings.json"; }
    // With `config` for text/config.xml when given.
    std::optional<test_support::GameRun> LevelUp(const std::string& config = {}) {
        const fs::path script = scratch.path() / "level-up.txt";
        WriteWholeFile(script, "0.2 key N\n0.3 keyup N\n");
        const std::string arguments =
            "--scene Dreadkin_Arena --input " + Quoted(script) + " --data " + Quoted(Data());
        if (config.empty()) return RunBuiltGame(arguments);
        const fs::path overlay = scratch.path() / "overlay";
        fs::remove_all(overlay);
        fs::create_directories(overlay / "text");
        WriteWholeFile(overlay / "text" / "config.xml", config);
        return test_support::RunBuiltGameWithAssets(overlay.string(), arguments);
    }
    // The save a new game writes after its first level-up (level 2), as the game itself writes it.
    std::string GameWrittenSave(const std::string& config = {}) {
        const auto run = LevelUp(config);
        if (!run) return {};
        EXPECT_EQ(run->exitCode, 0) << run->err;
        std::string bytes = ReadWholeFile(Save());
        fs::remove_all(Data());
        return bytes;
    }

    // A level-up run over `bytes` as the save, under `config` when given, that must go on from it: exit
    // 0, nothing on standard error, `logLine` (when given) a line of its log, no word of damage and
    // nothing set aside. The save it wrote.
    std::string ContinuedFrom(const std::string& bytes, const std::string& what, const std::string& logLine,
                              const std::string& config = {}) {
        Fresh(Save(), bytes);
        const auto run = LevelUp(config);
        EXPECT_EQ(run->exitCode, 0) << what << "\n" << run->err;
        EXPECT_EQ(run->err, "") << what;
        if (!logLine.empty()) {
            EXPECT_NE(run->out.find("\n" + logLine + "\n"), std::string::npos) << what << "\n" << run->out;
        }
        EXPECT_EQ(run->out.find("damaged"), std::string::npos) << what;
        EXPECT_FALSE(fs::exists(Save().string() + ".damaged")) << what;
        return ReadWholeFile(Save());
    }

    // A fresh data folder holding only `bytes` at `file`.
    void Fresh(const fs::path& file, const std::string& bytes) {
        fs::remove_all(Data());
        fs::create_directories(file.parent_path());
        WriteWholeFile(file, bytes);
    }

    test_support::ScratchFolder scratch;
};

// What an earlier configuration or version of the game wrote, or what a float reads as, continues the
// player's progress: the run goes on from it, sets nothing aside and tells no one of damage.
TEST_F(SavedProgress, WhatTheGameCouldHaveWrittenContinues) {
    const std::string written = GameWrittenSave();
    if (written.empty()) GTEST_SKIP() << "run through ctest";
    const SaveLayout layout(written);
    const std::size_t mp5Damage = layout.Weapon("MP5").damage;
    const float narrowed = 12.3f;
    struct Case {
        const char* what;
        std::function<void(std::string&)> patch;
        std::string logLine;  // empty: nothing to tell
        std::int32_t levelAfter;
        std::int32_t armourAfter;
    } cases[] = {
        {"a damage that is no float widened",
         [&](std::string& b) { PutDouble(b, mp5Damage, 12.300000000000001); }, "", 3, 0},
        {"bytes after the record", [](std::string& b) { b += "\x01\x02\x03"; },
         "Load: 3 bytes after the end of the record, ignored", 3, 0},
        {"armour above a lowered maximum", [&](std::string& b) { PutInt32(b, layout.armour, 9); },
         "Load: the armour level 9, above the configuration's 5: read as 5", 3, 5},
        {"a level above the banner's 999", [](std::string& b) { PutInt32(b, kLevel, 1000); },
         "Load: the level 1000, above the highest 999: read as 999", 999, 0},
        {"the top level", [](std::string& b) { PutInt32(b, kLevel, 999); }, "", 999, 0},
    };
    for (const Case& c : cases) {
        std::string bytes = written;
        PutInt32(bytes, kCash, 43210);
        c.patch(bytes);
        const std::string after = ContinuedFrom(bytes, c.what, c.logLine);
        ASSERT_EQ(after.size(), written.size()) << c.what;
        EXPECT_EQ(Int32At(after, kCash), 43210) << c.what;
        EXPECT_EQ(Int32At(after, kLevel), c.levelAfter) << c.what;
        EXPECT_EQ(Int32At(after, layout.armour), c.armourAfter) << c.what;
        double damage = 0;
        std::memcpy(&damage, after.data() + mp5Damage, 8);
        if (std::string(c.what).starts_with("a damage")) {
            EXPECT_EQ(damage, static_cast<double>(narrowed)) << c.what;
        }
    }
}

// What would break the game's arithmetic is refused: the file is kept aside, the player told why and
// where on standard error, and a new game begins (exit 0: nothing is lost).
TEST_F(SavedProgress, WhatTheGameNeverWritesIsKeptAsideAndSaid) {
    const std::string written = GameWrittenSave();
    if (written.empty()) GTEST_SKIP() << "run through ctest";
    const SaveLayout layout(written);
    const SaveLayout::WeaponAt& mp5 = layout.Weapon("MP5");
    struct Case {
        const char* what;
        std::function<void(std::string&)> patch;
        std::string reason;
    } cases[] = {
        {"the largest float as damage",
         [&](std::string& b) { PutDouble(b, mp5.damage, std::numeric_limits<float>::max()); },
         "\"MP5\" has the damage 3.4028235e+38, outside 0.001 to 1000000"},
        {"the smallest float as damage", [&](std::string& b) { PutDouble(b, mp5.damage, 1.4e-45); },
         "\"MP5\" has the damage 1e-45, outside 0.001 to 1000000"},
        {"the smallest float as fire interval", [&](std::string& b) { PutDouble(b, mp5.interval, 1.4e-45); },
         "\"MP5\" has the fire interval 1e-45, outside 0.001 to 3600"},
        {"an accuracy of 1e30", [&](std::string& b) { PutDouble(b, mp5.accuracy, 1e30); },
         "\"MP5\" has the accuracy 1e+30, outside 0 to 1000000"},
    };
    for (const Case& c : cases) {
        std::string bytes = written;
        c.patch(bytes);
        Fresh(Save(), bytes);
        const auto run = LevelUp();
        EXPECT_EQ(run->exitCode, 0) << c.what << "\n" << run->err;
        EXPECT_EQ(run->err,
                  "dreadkin: The save " + Save().string() + " was not loaded (" + c.reason +
                      "), so the game goes on as a new one\ndreadkin: The damaged save is kept as " +
                      Save().string() + ".damaged\n")
            << c.what;
        EXPECT_EQ(ReadWholeFile(Save().string() + ".damaged"), bytes) << c.what;
        // A new game, one level up.
        const std::string after = ReadWholeFile(Save());
        EXPECT_EQ(after, written) << c.what;
    }
}

// A loadout the game never writes costs no progress either: it reads as the nearest the configuration
// allows, with a line of the log.
TEST_F(SavedProgress, ALoadoutTheGameNeverWritesIsMended) {
    std::string written = GameWrittenSave();
    if (written.empty()) GTEST_SKIP() << "run through ctest";
    const SaveLayout layout(written);
    const std::size_t slot2 = layout.slots + 8;
    // The game's own file: M4 (second) may be bought, the AK-47 (fourth) is locked.
    ASSERT_EQ(layout.weapons[1].name, "M4");
    ASSERT_EQ(layout.weapons[3].name, "AK-47");
    PutInt32(written, kCash, 43210);
    struct Case {
        const char* what;
        std::function<void(std::string&)> patch;
        std::string logLine;  // empty: it loads as it is
        std::int32_t slot2After;
    } cases[] = {
        {"a slot on a weapon that may be bought", [&](std::string& b) { PutInt32(b, slot2, 1); }, "", 1},
        {"a slot on a locked weapon", [&](std::string& b) { PutInt32(b, slot2, 3); },
         "Load: battle slot 2 on the locked \"AK-47\": emptied", -1},
        {"a battle mark on a weapon not owned", [&](std::string& b) { b[layout.weapons[1].mark] = 1; },
         "Load: a battle mark on \"M4\", which is not owned: cleared", -1},
        {"one weapon in two slots", [&](std::string& b) { PutInt32(b, slot2, 0); },
         "Load: \"MP5\" in the battle slots 0 and 2: slot 2 emptied", -1},
    };
    for (const Case& c : cases) {
        std::string bytes = written;
        c.patch(bytes);
        const std::string after = ContinuedFrom(bytes, c.what, c.logLine);
        EXPECT_EQ(Int32At(after, kCash), 43210) << c.what;
        EXPECT_EQ(Int32At(after, kLevel), 3) << c.what;
        EXPECT_EQ(Int32At(after, slot2), c.slot2After) << c.what;
        EXPECT_EQ(after[layout.weapons[1].mark], 0) << c.what;
    }
}

// The lines of the weapon `name` in a configuration text: from its line's start to past </Weapon>'s line.
std::pair<std::size_t, std::size_t> WeaponLines(const std::string& text, const std::string& name) {
    const std::size_t tag = text.find("<Weapon name=\"" + name + "\"");
    if (tag == std::string::npos) {
        ADD_FAILURE() << "no weapon " << name;
        return {0, 0};
    }
    return {text.rfind('\n', tag) + 1, text.find('\n', text.find("</Weapon>", tag)) + 1};
}
std::string WithoutWeapon(std::string text, const std::string& name) {
    const auto [from, to] = WeaponLines(text, name);
    return text.erase(from, to - from);
}
// The weapon `name` moved to stand just before the weapon `before`.
std::string WeaponMovedBefore(const std::string& text, const std::string& name, const std::string& before) {
    const auto [from, to] = WeaponLines(text, name);
    std::string rest = WithoutWeapon(text, name);
    return rest.insert(WeaponLines(rest, before).first, text.substr(from, to - from));
}
// The weapon `name` with `attribute` set to `value` (one it already has).
std::string WithWeaponAttribute(std::string text, const std::string& name, const std::string& attribute,
                                const std::string& value) {
    const std::size_t tag = WeaponLines(text, name).first;
    const std::size_t at = text.find(" " + attribute + "=\"", tag) + attribute.size() + 3;
    return text.replace(at, text.find('"', at) - at, value);
}

// An update may change the configuration under a save: a weapon moved, removed, of another kind, put on
// sale or locked. The save continues, what the new configuration no longer allows read as the nearest it
// allows with a line of the log: cash and level kept, nothing set aside, no word of damage.
TEST_F(SavedProgress, ASaveContinuesUnderAChangedConfiguration) {
    const std::string shipped = ReadWholeFile(fs::path(DREADKIN_TEST_ASSETS_DIR) / "text" / "config.xml");
    // The configuration the save was written under sells the Chainsaw: a new game slots it unbought.
    const std::string selling = WithWeaponAttribute(shipped, "Chainsaw", "startEquip", "1");
    std::string written = GameWrittenSave(selling);
    if (written.empty()) GTEST_SKIP() << "run through ctest";
    const SaveLayout layout(written);
    ASSERT_EQ(layout.weapons[1].name, "M4");
    ASSERT_EQ(layout.weapons[8].name, "Chainsaw");
    ASSERT_EQ(Int32At(written, layout.slots + 4), 8) << "the Chainsaw in slot 1";
    ASSERT_EQ(Int32At(written, layout.weapons[8].ownership), 1) << "not bought";
    PutInt32(written, kCash, 43210);
    // The same save after the M4 was bought and put in the third slot.
    std::string boughtM4 = written;
    PutInt32(boughtM4, layout.weapons[1].ownership, 2);
    boughtM4[layout.weapons[1].mark] = 1;
    PutInt32(boughtM4, layout.slots + 8, 1);
    // Without the M4 the ninth weapon of the list is the P90, which the check wants one a new game can
    // slot: the update puts it on sale too.
    const std::string withoutM4 = WithWeaponAttribute(WithoutWeapon(selling, "M4"), "P90", "startEquip", "1");
    struct Case {
        const char* what;
        std::string save;
        std::string config;
        std::string logLine;  // empty: nothing to mend
        std::size_t weaponsAfter;
        std::array<std::int32_t, 3> slotsAfter;
    } cases[] = {
        {"the M4 moved behind the Chainsaw",
         written,
         WeaponMovedBefore(selling, "M4", "P90"),
         "",
         13,
         {0, 8, -1}},
        {"the M4 removed",
         written,
         withoutM4,
         "Load: \"M4\" is no longer in the configuration: dropped",
         12,
         {0, 7, -1}},
        {"the M4 bought, in a slot, removed",
         boughtM4,
         withoutM4,
         "Load: battle slot 2 on \"M4\", which is dropped: emptied",
         12,
         {0, 7, -1}},
        {"the M4 made a shotgun",
         written,
         WithWeaponAttribute(selling, "M4", "type", "ShotGun"),
         "Load: \"M4\" is saved as weapon kind 1, the configuration makes it kind 2: read as the "
         "configuration makes it, its ownership kept, its rounds those of its kind's other weapons",
         13,
         {0, 8, -1}},
        {"the P90 put on sale before the Chainsaw",
         written,
         WithWeaponAttribute(WeaponMovedBefore(selling, "P90", "Chainsaw"), "P90", "startEquip", "1"),
         "",
         13,
         {0, 8, -1}},
        {"the Chainsaw locked, trading places with the M4",
         written,
         WeaponMovedBefore(
             WeaponMovedBefore(WithWeaponAttribute(selling, "Chainsaw", "startEquip", "0"), "Chainsaw", "M4"),
             "M4", "P90"),
         "Load: battle slot 1 on \"Chainsaw\", which is not bought and the configuration locks: emptied",
         13,
         {0, -1, -1}},
    };
    for (const Case& c : cases) {
        const std::string after = ContinuedFrom(c.save, c.what, c.logLine, c.config);
        EXPECT_EQ(Int32At(after, kCash), 43210) << c.what;
        EXPECT_EQ(Int32At(after, kLevel), 3) << c.what;
        EXPECT_EQ(Int32At(after, 12), static_cast<std::int32_t>(c.weaponsAfter)) << c.what;
        const SaveLayout afterLayout(after);
        const std::array<std::int32_t, 3> slots = {Int32At(after, afterLayout.slots),
                                                   Int32At(after, afterLayout.slots + 4),
                                                   Int32At(after, afterLayout.slots + 8)};
        EXPECT_EQ(slots, c.slotsAfter) << c.what;
    }
}

// The settings are written in a form the next start reads, and never larger than it reads: a file
// that would grow past the limit is not written at all, the old one kept and the run ending with 4.
TEST_F(SavedProgress, SettingsAreWrittenOnlyInAFormTheNextStartReads) {
    struct Case {
        const char* what;
        const char* section;
        const char* value;
        bool written;
    } cases[] = {
        // Written back indented, these would take a third more than the limit.
        {"960 kB of whole numbers", "ints", "1", true},
        // Each float is written as short as it reads back, not as the double it widens to.
        {"960 kB of short fractions", "floats", "0.1", true},
        // Read as floats, whole numbers are written with their fraction: "1.0", past the limit.
        {"960 kB of whole numbers as floats", "floats", "1", false},
    };
    for (const Case& c : cases) {
        std::string text = std::string("{\"") + c.section + "\":{";
        for (int i = 0; text.size() < 960'000; ++i)
            text += fmt::format("\"k{:07}\":{},", i, c.value);
        text.back() = '}';
        text += '}';
        Fresh(Settings(), text);
        const auto run = RunBuiltGame("--frames 2 --data " + Quoted(Data()));
        if (!run) GTEST_SKIP() << "run through ctest";
        const std::string after = ReadWholeFile(Settings());
        if (c.written) {
            EXPECT_EQ(run->exitCode, 0) << c.what << "\n" << run->err;
            EXPECT_LE(after.size(), text.size() + 64) << c.what;
            EXPECT_NE(after.find(std::string("\"k0000000\":") + c.value + ","), std::string::npos) << c.what;
            const auto next = RunBuiltGame("--frames 2 --data " + Quoted(Data()));
            EXPECT_EQ(next->exitCode, 0) << c.what << "\n" << next->err;
            EXPECT_EQ(next->out.find("Settings: '"), std::string::npos) << c.what << ": not read back";
            EXPECT_FALSE(fs::exists(Settings().string() + ".damaged")) << c.what;
        } else {
            EXPECT_EQ(run->exitCode, 4) << c.what << "\n" << run->err;
            // Once, though the game's end tries the same settings again.
            const std::string told = "dreadkin: Settings: the settings take ";
            const std::size_t first = run->err.find(told);
            EXPECT_NE(first, std::string::npos) << c.what << "\n" << run->err;
            EXPECT_EQ(run->err.find(told, first + 1), std::string::npos) << c.what << "\n" << run->err;
            EXPECT_NE(run->err.find("more than the 1048576 of a settings file, so " + Settings().string() +
                                    " is not written"),
                      std::string::npos)
                << c.what << "\n"
                << run->err;
            EXPECT_EQ(after, text) << c.what;
        }
    }
}

// A save the game refuses is told on standard error once, when it is read, whether the run saves later
// or not: the pause panel's quit and the start menu's continue read the same file again, which is no
// news, and keeping it aside tells only where it went.
TEST_F(SavedProgress, ARefusedSaveIsToldOnceWhenItIsRead) {
    const std::string written = GameWrittenSave();
    if (written.empty()) GTEST_SKIP() << "run through ctest";
    const SaveLayout layout(written);
    std::string bytes = written;
    PutDouble(bytes, layout.Weapon("MP5").damage, std::numeric_limits<float>::max());
    const std::string notice = "dreadkin: The save " + Save().string() +
                               " was not loaded (\"MP5\" has the damage 3.4028235e+38, outside 0.001 to "
                               "1000000), so the game goes on as a new one\n";
    // On the 960 x 640 screen: the HUD's pause button, then the panel's button back to the map screen.
    const fs::path quit = scratch.path() / "quit.txt";
    WriteWholeFile(quit, "4.0 down 0 488 603\n4.1 up 0\n5.0 down 0 325 280\n5.1 up 0\n");
    const std::string walk = std::string(DREADKIN_TEST_ASSETS_DIR) + "/input/front-end-walk.txt";
    const std::string load = "Load" + Save().string() + " error";
    struct Case {
        const char* what;
        std::string arguments;
        int reads;  // of the refused file
        std::string err;
    } cases[] = {
        {"the map screen, which saves nothing", "--scene MapUI --frames 60", 1, notice},
        {"a battle left by the pause panel's quit", "--scene Dreadkin_Arena --input " + Quoted(quit), 2,
         notice},
        {"the front end, continued from the start menu and saved", "--input " + Quoted(walk), 2,
         notice + "dreadkin: The damaged save is kept as " + Save().string() + ".damaged\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(Save(), bytes);
        const auto run = RunBuiltGame(c.arguments + " --data " + Quoted(Data()));
        EXPECT_EQ(run->exitCode, 0) << run->err;
        EXPECT_EQ(run->err, c.err);
        std::size_t reads = 0;
        for (std::size_t at = run->out.find("\n" + load + "\n"); at != std::string::npos;
             at = run->out.find("\n" + load + "\n", at + 1))
            ++reads;
        EXPECT_EQ(reads, c.reads);
        const bool keptAside = c.err != notice;
        EXPECT_EQ(ReadWholeFile(keptAside ? fs::path(Save().string() + ".damaged") : Save()), bytes);
    }
}

// A data folder whose name holds control bytes (an escape sequence, a bell, a line break) is shown in the
// log escaped as on standard error: in the line after a save, and in the lines of a save that fails and
// of a save that is refused when it is read.
TEST_F(SavedProgress, TheLogShowsTheDataFolderEscaped) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    const fs::path data = scratch.path() / "d\x1b[2J\x07\nx";
    const std::string shown = (scratch.path() / "d\\x1b[2J\\x07\\x0ax").string();
    const fs::path script = scratch.path() / "level-up.txt";
    WriteWholeFile(script, "0.2 key N\n0.3 keyup N\n");
    const std::string levelUp =
        "--scene Dreadkin_Arena --input " + Quoted(script) + " --data " + Quoted(data);
    struct Case {
        const char* what;
        std::string save;  // the file found at the start; empty: none
        std::string launcher;
        std::string arguments;
        int exitCode;
        std::string line;
    } cases[] = {
        {"a save written", "", "", levelUp, 0, shown + "/persistent"},
        // 512 bytes take the settings but not a save.
        {"a save that fails", "", "prlimit --fsize=512", levelUp, 4,
         "Save" + shown + "/persistent/MySavedGame.game error"},
        {"a save refused when it is read", "not a save", "",
         "--scene MapUI --frames 60 --data " + Quoted(data), 0,
         "Load" + shown + "/persistent/MySavedGame.game error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        if (!c.save.empty()) Fresh(data / "persistent" / "MySavedGame.game", c.save);
        const auto run = test_support::RunBuiltGameThrough(c.launcher, c.arguments);
        EXPECT_EQ(run->exitCode, c.exitCode) << run->err;
        EXPECT_NE(run->out.find("\n" + c.line + "\n"), std::string::npos) << run->out;
        EXPECT_EQ(run->out.find_first_of("\x1b\x07"), std::string::npos) << run->out;
        EXPECT_EQ(run->err.find_first_of("\x1b\x07"), std::string::npos) << run->err;
    }
}

}  // namespace
