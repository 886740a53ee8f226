// What values a save may hold: refused outside what the game can write, read as the nearest where an
// earlier configuration or version wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "SaveFileFixture.hpp"

namespace {

using namespace save_test;

// Values the game never writes are refused like a damaged file; the edges it does write still load.
TEST_F(SaveFileTest, NonsenseValuesAreRefusedAndTheEdgesOfWhatTheGameWritesLoad) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    const Bytes before = Saved();
    struct Case {
        const char* what;
        Bytes file;
        bool loads;
    } cases[] = {
        {"cash -1", Patched(0, Int32(-1)), false},
        {"cash one past the most", Patched(0, Int32(100000000)), false},
        {"cash 2^31 - 1", Patched(0, Int32(2147483647)), false},
        {"the most cash", Patched(0, Int32(99999999)), true},
        {"no cash", Patched(0, Int32(0)), true},
        {"level 0", Patched(8, Int32(0)), false},
        {"level -5", Patched(8, Int32(-5)), false},
        {"level 1000", Patched(8, Int32(1000)), true},
        {"ammunition -1", Patched(24, Int32(-1)), false},
        {"no ammunition", Patched(24, Int32(0)), true},
        {"damage level -1", Patched(52, Int32(-1)), false},
        {"damage level 5 of 5", Patched(52, Int32(5)), true},
        {"accuracy level -2147483648", Patched(60, Int32(-2147483647 - 1)), false},
        {"accuracy level 5 of 5", Patched(60, Int32(5)), true},
        {"damage NaN", Patched(28, Double(std::numeric_limits<double>::quiet_NaN())), false},
        {"damage infinite", Patched(28, Double(std::numeric_limits<double>::infinity())), false},
        {"damage beyond a float", Patched(28, Double(1e300)), false},
        {"interval -infinite", Patched(36, Double(-std::numeric_limits<double>::infinity())), false},
        {"accuracy NaN", Patched(44, Double(std::numeric_limits<double>::quiet_NaN())), false},
        {"accuracy the largest float", Patched(44, Double(3.4028234663852886e38)), false},
    };
    for (const Case& c : cases) {
        runtime->log().ClearCaptured();
        WriteFile(App().SaveFilePath(), c.file);
        EXPECT_EQ(App().Load(), c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(Saved(), before) << c.what;
            EXPECT_TRUE(LogContains("Load" + App().SaveFilePath() + " error")) << c.what;
        }
        ASSERT_TRUE(LoadBytes(kNewGameOneWeapon));
    }
}

// States the game could never write with this configuration (at most 3 armour levels, MP5 a rifle
// with damage and interval levels up to 5) are refused as damaged, the progress untouched, and the file
// is kept aside before the next save replaces it.
TEST_F(SaveFileTest, StatesTheGameCouldNeverWriteAreRefusedAndKeptAside) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    const Bytes before = Saved();
    const std::string path = App().SaveFilePath();
    Bytes noWeapons = Without(16, 53);  // the count says 1, then the slots
    std::copy_n(Int32(0).begin(), 4, noWeapons.begin() + 12);
    std::copy_n(Int32(-1).begin(), 4, noWeapons.begin() + 16);
    Bytes twoMp5s = kNewGameOneWeapon;
    twoMp5s.insert(twoMp5s.begin() + 69, kNewGameOneWeapon.begin() + 16, kNewGameOneWeapon.begin() + 69);
    std::copy_n(Int32(2).begin(), 4, twoMp5s.begin() + 12);
    struct Case {
        const char* what;
        Bytes file;
        const char* why;
    } cases[] = {
        {"armour level -3", Patched(117, Int32(-3)), "the armour level -3"},
        {"10000 rounds", Patched(24, Int32(10000)), "\"MP5\" has 10000 rounds"},
        {"damage 0", Patched(28, Double(0.0)), "\"MP5\" has the damage 0, outside 0.001 to 1000000"},
        {"damage -12.3", Patched(28, Double(-12.300000190734863)),
         "\"MP5\" has the damage -12.3, outside 0.001 to 1000000"},
        {"the largest float as damage", Patched(28, Double(3.4028234663852886e38)),
         "\"MP5\" has the damage 3.4028235e+38, outside 0.001 to 1000000"},
        {"the smallest float as damage", Patched(28, Double(1.401298464324817e-45)),
         "\"MP5\" has the damage 1e-45, outside 0.001 to 1000000"},
        {"the float above the most damage", Patched(28, Double(1000000.0625)),
         "\"MP5\" has the damage 1000000.06, outside 0.001 to 1000000"},
        {"damage beyond every float", Patched(28, Double(1e39)),
         "\"MP5\" has the damage 1e+39, outside 0.001 to 1000000"},
        {"fire interval 0", Patched(36, Double(0.0)),
         "\"MP5\" has the fire interval 0, outside 0.001 to 3600"},
        {"fire interval -0.12", Patched(36, Double(-0.11999999731779099)),
         "\"MP5\" has the fire interval -0.12, outside 0.001 to 3600"},
        {"the smallest float as fire interval", Patched(36, Double(1.401298464324817e-45)),
         "\"MP5\" has the fire interval 1e-45, outside 0.001 to 3600"},
        {"accuracy -60", Patched(44, Double(-60.0)), "\"MP5\" has the accuracy -60, outside 0 to 1000000"},
        {"accuracy 1e30", Patched(44, Double(1e30)), "\"MP5\" has the accuracy 1e+30, outside 0 to 1000000"},
        // 12.3f widened is 0x40289999A0000000; one exponent bit off, it is a double that narrows to 0.
        {"damage with a flipped exponent bit", Patched(28, Bits(0x00289999A0000000)),
         "\"MP5\" has the damage 0, outside 0.001 to 1000000"},
        {"no weapons", noWeapons, "no weapons"},
        {"two MP5s", twoMp5s, "a second weapon named \"MP5\""},
        {"the chosen character not bought", Patched(113, Int32(1)),
         "the chosen character 1, which was not bought"},
        {"Human not available", Patched(81, Int32(2)), "the character state 2 of Human"},
        {"a negative score", Patched(4, Int32(-1)), "the score -1"},
        {"a negative kill count", Patched(130, Int32(-5)), "an achievement counter of -5"},
    };
    for (const Case& c : cases) {
        runtime->log().ClearCaptured();
        WriteFile(path, c.file);
        EXPECT_FALSE(App().Load()) << c.what;
        EXPECT_EQ(Saved(), before) << c.what;
        EXPECT_TRUE(LogContains("Load" + path + " error")) << c.what;
        EXPECT_TRUE(LogContains(std::string("Load: ") + c.why)) << c.what;
        ASSERT_TRUE(App().Save()) << c.what;
        EXPECT_EQ(ReadFile(path + ".damaged"), c.file) << c.what;
        EXPECT_EQ(ReadFile(path), before) << c.what;
        std::filesystem::remove(path + ".damaged");
    }
    // The edges the game does write.
    for (const Bytes& file :
         {Patched(8, Int32(999)), Patched(117, Int32(3)), Patched(24, Int32(9999)), Patched(44, Double(0.0)),
          Patched(28, Double(0.0010000000474974513)), Patched(28, Double(1e6)), Patched(36, Double(3600.0)),
          Patched(36, Double(0.0010000000474974513)), Patched(44, Double(1e6))}) {
        WriteFile(path, file);
        EXPECT_TRUE(App().Load());
        EXPECT_EQ(Saved(), file);
    }
}

// A later configuration may lower an upgrade's maximum: the level reads as the new maximum, with a log
// line, and nothing else of the progress is lost.
TEST_F(SaveFileTest, AnUpgradeLevelAboveTheConfiguredMaximumReadsAsThatMaximum) {
    StartGame(kOneWeapon);
    Bytes file = Patched(52, Int32(7));                            // damage level 7 of 5
    std::copy_n(Int32(2147483647).begin(), 4, file.begin() + 56);  // interval level 2^31 - 1 of 5
    std::copy_n(Int32(12345).begin(), 4, file.begin());            // cash
    std::copy_n(Int32(4321).begin(), 4, file.begin() + 24);        // rounds
    WriteFile(App().SaveFilePath(), file);
    ASSERT_TRUE(App().Load());
    EXPECT_FALSE(App().SaveRefused());
    const Weapon& mp5 = *State().GetWeapons()[0];
    EXPECT_EQ(mp5.DamageLevel(), 5);
    EXPECT_EQ(mp5.FrequencyLevel(), 5);
    EXPECT_EQ(mp5.AccuracyLevel(), 0);
    EXPECT_EQ(mp5.BulletCount(), 4321);
    EXPECT_EQ(State().GetCash(), 12345);
    EXPECT_TRUE(
        LogContains("Load: \"MP5\" has the damage upgrade level 7, above the configuration's 5: read as 5"));
    EXPECT_TRUE(
        LogContains("Load: \"MP5\" has the fire interval upgrade level 2147483647, above the configuration's "
                    "5: read as 5"));
    // Saved back as the maximum.
    Bytes expected = file;
    std::copy_n(Int32(5).begin(), 4, expected.begin() + 52);
    std::copy_n(Int32(5).begin(), 4, expected.begin() + 56);
    ASSERT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(App().SaveFilePath()), expected);
}

TEST_F(SaveFileTest, ALoadLogsWhyTheFileWasRefused) {
    StartGame(kOneWeapon);
    WriteFile(App().SaveFilePath(), Patched(24, Int32(-3)));
    EXPECT_FALSE(App().Load());
    EXPECT_TRUE(LogContains("Load: \"MP5\" has -3 rounds"));
    WriteFile(App().SaveFilePath(), Patched(0, Int32(-7)));
    EXPECT_FALSE(App().Load());
    EXPECT_TRUE(LogContains("Load: the cash -7"));
}

// What an earlier configuration or version of the game may have written, or a double that stands for a
// float, reads as the nearest the game writes now: the progress continues, each change logged, and the
// next save writes it in the game's own form.
TEST_F(SaveFileTest, WhatAnEarlierGameWroteReadsAsTheNearestItWritesNow) {
    StartGame(kOneWeapon);
    auto withCash = [](Bytes b) {
        std::copy_n(Int32(12345).begin(), 4, b.begin());
        return b;
    };
    Bytes trailing = kNewGameOneWeapon;
    trailing.insert(trailing.end(), {0xAB, 0x00, 0x07});
    struct Case {
        const char* what;
        Bytes file;
        const char* note;  // empty: nothing to log
        Bytes saved;
    } cases[] = {
        {"damage 12.3 as a double", Patched(28, Double(12.3)), "", kNewGameOneWeapon},
        {"damage 12.300000000000001", Patched(28, Double(12.300000000000001)), "", kNewGameOneWeapon},
        {"damage a hair above the most, which narrows to it", Patched(28, Double(1000000.03)), "",
         Patched(28, Double(1e6))},
        {"bytes after the record", trailing, "Load: 3 bytes after the end of the record, ignored",
         kNewGameOneWeapon},
        {"level 1000", Patched(8, Int32(1000)), "Load: the level 1000, above the highest 999: read as 999",
         Patched(8, Int32(999))},
        {"level 2^31 - 1", Patched(8, Int32(2147483647)),
         "Load: the level 2147483647, above the highest 999: read as 999", Patched(8, Int32(999))},
        {"armour level 4 of 3", Patched(117, Int32(4)),
         "Load: the armour level 4, above the configuration's 3: read as 3", Patched(117, Int32(3))},
        {"armour level 2^31 - 1", Patched(117, Int32(2147483647)),
         "Load: the armour level 2147483647, above the configuration's 3: read as 3", Patched(117, Int32(3))},
    };
    for (const Case& c : cases) {
        runtime->log().ClearCaptured();
        WriteFile(App().SaveFilePath(), withCash(c.file));
        ASSERT_TRUE(App().Load()) << c.what;
        EXPECT_FALSE(App().SaveRefused()) << c.what;
        if (*c.note) {
            EXPECT_TRUE(LogContains(c.note)) << c.what;
        }
        EXPECT_EQ(Saved(), withCash(c.saved)) << c.what;
        ASSERT_TRUE(App().Save()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(App().SaveFilePath() + ".damaged")) << c.what;
    }
}

}  // namespace
