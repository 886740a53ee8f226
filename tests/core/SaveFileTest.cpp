#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "GameFixture.hpp"
#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Object.hpp"

namespace {

using namespace Dreadkin;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kNoWeapons = R"(<Config>
  <Global startMoney="2000" enemyLimit="10"/>
  <Monster name="Zombie" hp="100"/>
</Config>)";

constexpr const char* kOneWeapon = R"(<Config>
  <Global startMoney="2000" enemyLimit="10"/>
  <Player hp="100" walkSpeed="6" armorPrice="1000" upPriceFactor="0.5" maxArmorLevel="3"/>
  <Monster name="Zombie" hp="100"/>
  <Weapon name="MP5" type="Rifle" initBullet="300" startEquip="2">
    <Damage base="12.3" upFactor="0.1" basePrice="1000" upPriceFactor="0.5" maxLevel="5"/>
    <Frequency base="0.12" upFactor="0.05" basePrice="1000" upPriceFactor="0.5" maxLevel="5"/>
    <Accuracy base="60" upFactor="0.05" basePrice="1000" upPriceFactor="0.5" maxLevel="5"/>
    <Loot giveAtWave="0" fromWave="1" toWave="5" lootRate="5" increaseRate="1"/>
  </Weapon>
</Config>)";

// Written out byte by byte from the file layout: cash 2000, score 0, level 1, no weapons, slots 0 0 0,
// Human available and the rest to buy, Human chosen, armour 0, tutorial flag set, achievements clear.
const Bytes kNewGameNoWeapons = {
    0xD0, 0x07, 0x00, 0x00,                                                  // @0 cash 2000
    0x00, 0x00, 0x00, 0x00,                                                  // @4 score
    0x01, 0x00, 0x00, 0x00,                                                  // @8 level
    0x00, 0x00, 0x00, 0x00,                                                  // @12 weapon count
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // @16 slots
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // @28
    0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,                                                  // @60 chosen character
    0x00, 0x00, 0x00, 0x00,                                                  // @64 armour
    0x01,                                                                    // @68 tutorial flag
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // @69 six counters
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // @93 flags
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// A new game with the one weapon: its record sits between the count and the slots (0, -1, -1).
const Bytes kNewGameOneWeapon = {
    0xD0, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // @0 cash, score, level
    0x01, 0x00, 0x00, 0x00,                                                  // @12 one weapon
    0x01, 0x00, 0x00, 0x00,                                                  // @16 kind AssaultRifle
    0x03, 'M',  'P',  '5',                                                   // @20 name
    0x2C, 0x01, 0x00, 0x00,                                                  // @24 ammunition 300
    0x00, 0x00, 0x00, 0xA0, 0x99, 0x99, 0x28, 0x40,                          // @28 damage 12.3f as a double
    0x00, 0x00, 0x00, 0xE0, 0x51, 0xB8, 0xBE, 0x3F,                          // @36 interval 0.12f
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x40,                          // @44 accuracy 60
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // @52 three levels
    0x01,                                                                    // @64 battle mark
    0x02, 0x00, 0x00, 0x00,                                                  // @65 owned
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // @69 slots 0, -1, -1
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // @81
    0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // @113 character, armour
    0x01,                                                                    // @121 tutorial flag
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // @122 counters
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // @146 flags
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

Bytes AsBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
std::string AsString(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

class SaveFileTest : public test_support::GameFixture {
protected:
    GameApp& App() { return GameApp::GetInstance(); }
    GameState& State() { return App().GetGameState(); }
    Bytes Saved() {
        BinaryWriter writer;
        State().SaveData(writer);
        return AsBytes(writer.bytes());
    }
    bool LoadBytes(const Bytes& bytes) {
        std::string text = AsString(bytes);
        BinaryReader reader(text);
        return State().LoadData(reader);
    }
    void WriteFile(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary) << AsString(bytes);
    }
    Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(SaveFileTest, NewGameWithoutWeaponsIsTheDocumented125Bytes) {
    StartGame(kNoWeapons);
    EXPECT_EQ(Saved(), kNewGameNoWeapons);
}

TEST_F(SaveFileTest, WeaponRecordFollowsTheLayoutAndItsFloatsComeBackBitExact) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_EQ(Saved(), kNewGameOneWeapon);

    State().GetWeapons()[0]->SetBulletCount(7);
    ASSERT_TRUE(LoadBytes(kNewGameOneWeapon));
    const Weapon& mp5 = *State().GetWeapons()[0];
    const float expected = 12.3f;
    const float loaded = mp5.Damage();
    EXPECT_EQ(std::memcmp(&expected, &loaded, sizeof loaded), 0);
    EXPECT_EQ(mp5.BulletCount(), 300);
    EXPECT_EQ(mp5.Exist(), WeaponExistState::Owned);
    EXPECT_TRUE(mp5.IsSelectedForBattle());
    EXPECT_EQ(Saved(), kNewGameOneWeapon);
}

TEST_F(SaveFileTest, TextsUseASevenBitLengthPrefix) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        BinaryWriter writer;
        writer.WriteString(std::string(c.length, 'x'));
        const Bytes bytes = AsBytes(writer.bytes());
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.length;
        BinaryReader reader(writer.bytes());
        std::string back;
        ASSERT_TRUE(reader.ReadString(back)) << c.length;
        EXPECT_EQ(back.size(), c.length);
    }
}

TEST_F(SaveFileTest, ReaderRefusesPrefixesLongerThanFiveBytesOrPastTheEnd) {
    const Bytes cases[] = {
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // six prefix bytes
        {0x05, 'a', 'b'},                      // longer than what is left
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // 2^32 - 1
        {0x80},                                // prefix cut short
    };
    for (const Bytes& bytes : cases) {
        std::string text = AsString(bytes);
        BinaryReader reader(text);
        std::string out = "untouched";
        EXPECT_FALSE(reader.ReadString(out));
        EXPECT_EQ(out, "untouched");
        EXPECT_EQ(reader.remaining(), bytes.size());
    }
}

TEST_F(SaveFileTest, FullGameRoundTripsThroughTheFile) {
    StartGame();
    GameState& state = State();
    state.InitWeapons();
    state.AddCash(12345);
    state.AddScore(7);
    state.SetLevelNum(9);
    state.EnableAvatar(AvatarType::Marine);
    state.SetAvatar(AvatarType::Marine);
    state.SetArmorLevel(2);
    state.SetFirstTimeGame(false);
    state.GetRectToWeaponMap() = {1, 8, 0};
    Weapon& m4 = *state.GetWeapons()[1];
    m4.SetExist(WeaponExistState::Owned);
    m4.Upgrade(1.7f, 0.0f, 0.0f);
    m4.SetBulletCount(777);
    state.Achievement().enemyKills = 42;
    state.Achievement().CheckAchievemnet_BraveHeart();
    const Bytes before = Saved();

    ASSERT_TRUE(App().Save());
    state.AddCash(-100000);
    state.GetWeapons()[1]->SetBulletCount(1);
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(state.GetWeapons()[1]->BulletCount(), 777);
    EXPECT_EQ(state.GetWeapons()[1]->DamageLevel(), 1);
    EXPECT_TRUE(state.Achievement().acheivements[4].submitting)
        << "the facade never reports, so it stays pending";

    // Loading twice in a row, and saving after loading, both work.
    EXPECT_TRUE(App().Load());
    EXPECT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(App().SaveFilePath()), before);
}

TEST_F(SaveFileTest, LoadWithoutAFileAnswersFalseAndChangesNothing) {
    StartGame();
    const Bytes before = Saved();
    EXPECT_FALSE(App().Load());
    EXPECT_EQ(Saved(), before);
}

// Each corrupt file must leave the progress exactly as it was, ammunition counts included.
TEST_F(SaveFileTest, CorruptFilesAreRefusedWholeAndLogged) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    State().AddCash(500);
    State().GetWeapons()[0]->SetBulletCount(42);
    const Bytes before = Saved();

    auto with = [](std::size_t at, Bytes replacement) {
        Bytes b = kNewGameOneWeapon;
        std::copy(replacement.begin(), replacement.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    auto inserted = [](std::size_t at, Bytes extra) {
        Bytes b = kNewGameOneWeapon;
        b.insert(b.begin() + static_cast<long>(at), extra.begin(), extra.end());
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases = {
        {"negative weapon count", with(12, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge weapon count", with(12, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"more weapons than the bytes hold", with(12, {0x02, 0x00, 0x00, 0x00})},
        {"kind the factory does not make (grenade rifle)", with(16, {0x08, 0x00, 0x00, 0x00})},
        {"kind NoGun", with(16, {0x00, 0x00, 0x00, 0x00})},
        {"unknown name", with(21, {'P', '9', '1'})},
        {"name in another case", with(21, {'m', 'p', '5'})},
        {"name prefix past the end", with(20, {0x7F})},
        {"six-byte name prefix", inserted(20, {0x80, 0x80, 0x80, 0x80, 0x80})},
        {"ownership 3", with(65, {0x03, 0x00, 0x00, 0x00})},
        {"slot 99", with(69, {0x63, 0x00, 0x00, 0x00})},
        {"slot -2", with(73, {0xFE, 0xFF, 0xFF, 0xFF})},
        {"slot 1 with one weapon", with(77, {0x01, 0x00, 0x00, 0x00})},
        {"character state 3", with(85, {0x03, 0x00, 0x00, 0x00})},
        {"character state -1", with(81, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"character 8", with(113, {0x08, 0x00, 0x00, 0x00})},
        {"character -1", with(113, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"empty file", {}},
    };
    for (std::size_t length = 1; length < kNewGameOneWeapon.size(); ++length)
        cases.push_back({"truncated", Bytes(kNewGameOneWeapon.begin(),
                                            kNewGameOneWeapon.begin() + static_cast<long>(length))});

    for (const Case& c : cases) {
        runtime->log().ClearCaptured();
        WriteFile(App().SaveFilePath(), c.file);
        EXPECT_FALSE(App().Load()) << c.what << " (" << c.file.size() << " bytes)";
        EXPECT_EQ(Saved(), before) << c.what << " (" << c.file.size() << " bytes)";
        EXPECT_TRUE(LogContains("Load" + App().SaveFilePath() + " error")) << c.what;
    }
    // The untouched file still loads.
    WriteFile(App().SaveFilePath(), kNewGameOneWeapon);
    EXPECT_TRUE(App().Load());
}

// A name the configuration lacks is named in the log, its raw bytes escaped: a save cannot write control
// characters or broken text into the log.
TEST_F(SaveFileTest, RawBytesOfASavedNameAreEscapedInTheLog) {
    StartGame(kOneWeapon);
    Bytes file(kNewGameOneWeapon.begin(), kNewGameOneWeapon.begin() + 20);
    const std::string name = "M\x1b[2J\nP\xff\\";
    file.push_back(static_cast<std::uint8_t>(name.size()));
    file.insert(file.end(), name.begin(), name.end());
    file.insert(file.end(), kNewGameOneWeapon.begin() + 24, kNewGameOneWeapon.end());
    WriteFile(App().SaveFilePath(), file);
    EXPECT_FALSE(App().Load());
    EXPECT_TRUE(LogContains("M\\x1b[2J\\x0aP\\xff\\\\")) << "the name, escaped";
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find_first_of("\x1b\n\xff"), std::string::npos) << "a raw byte in " << line;
}

TEST_F(SaveFileTest, AnyNonZeroByteReadsAsTrue) {
    StartGame(kOneWeapon);
    Bytes file = kNewGameOneWeapon;
    file[64] = 0x7F;  // battle mark
    ASSERT_TRUE(LoadBytes(file));
    EXPECT_TRUE(State().GetWeapons()[0]->IsSelectedForBattle());
}

TEST_F(SaveFileTest, SaveThatCannotWriteItsTemporaryFileKeepsTheOldSave) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_TRUE(App().Save());
    const Bytes old = ReadFile(App().SaveFilePath());

    const std::string temporary = engine::TemporaryPathFor(App().SaveFilePath());
    std::filesystem::create_directories(temporary + "/blocked");
    State().AddCash(999);
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save" + App().SaveFilePath() + " error"));
    EXPECT_EQ(ReadFile(App().SaveFilePath()), old);
    State().AddCash(-999);
    EXPECT_TRUE(App().Load());
    EXPECT_EQ(State().GetCash(), 2000);
}

TEST_F(SaveFileTest, SaveInterruptedBeforeTheRenameLeavesTheOldSaveLoadable) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_TRUE(App().Save());
    // What a crash between writing the temporary file and renaming it leaves behind: half a record.
    const std::string temporary = engine::TemporaryPathFor(App().SaveFilePath());
    WriteFile(temporary, Bytes(kNewGameOneWeapon.begin(), kNewGameOneWeapon.begin() + 30));

    State().AddCash(5000);
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(State().GetCash(), 2000);

    State().AddCash(5000);
    ASSERT_TRUE(App().Save());
    EXPECT_FALSE(std::filesystem::exists(temporary));
    State().AddCash(1);
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(State().GetCash(), 7000);
}

TEST_F(SaveFileTest, LoadingResetsEachKindsSharedAmmunitionToTheSavedCount) {
    StartGame();
    GameState& state = State();
    state.InitWeapons();
    // The five assault rifles share one count.
    state.GetWeapons()[0]->SetBulletCount(123);
    const Bytes saved = Saved();
    state.GetWeapons()[1]->SetBulletCount(5);
    ASSERT_TRUE(LoadBytes(saved));
    for (const auto& w : state.GetWeapons()) {
        if (w->GetWeaponType() != WeaponType::AssaultRifle) continue;
        EXPECT_EQ(w->BulletCount(), 123) << w->Name();
    }
}

}  // namespace

namespace {

Bytes Patched(std::size_t at, Bytes replacement) {
    Bytes b = kNewGameOneWeapon;
    std::copy(replacement.begin(), replacement.end(), b.begin() + static_cast<long>(at));
    return b;
}

Bytes Int32(std::int32_t value) {
    Bytes b(4);
    std::memcpy(b.data(), &value, 4);
    return b;
}

Bytes Double(double value) {
    Bytes b(8);
    std::memcpy(b.data(), &value, 8);
    return b;
}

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

Bytes Bits(std::uint64_t bits) {
    Bytes b(8);
    std::memcpy(b.data(), &bits, 8);
    return b;
}

// The new game's file with bytes [at, at + count) taken out.
Bytes Without(std::size_t at, std::size_t count) {
    Bytes b = kNewGameOneWeapon;
    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + count));
    return b;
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
        {"MP5 stored as a shotgun", Patched(16, Int32(2)),
         "\"MP5\" is stored as weapon kind 2, the configuration makes it kind 1"},
        {"the chosen character not bought", Patched(113, Int32(1)),
         "the chosen character 1, which was not bought"},
        {"Human not available", Patched(81, Int32(2)), "the character state 2 of Human"},
        {"a slot on a locked weapon", Patched(65, Int32(0)), "a battle slot on the locked \"MP5\""},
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

TEST_F(SaveFileTest, ASaveFileLargerThanItsLimitIsRefusedUnread) {
    StartGame(kOneWeapon);
    Bytes huge = kNewGameOneWeapon;
    huge.resize(GameApp::kMaxSaveFileBytes + 1);
    WriteFile(App().SaveFilePath(), huge);
    EXPECT_FALSE(App().Load());
    EXPECT_TRUE(LogContains("Load: '" + App().SaveFilePath() + "' is larger than 1048576 bytes"));
    EXPECT_TRUE(App().SaveRefused());
    // Within the limit it is read, the bytes after its record ignored.
    huge.resize(GameApp::kMaxSaveFileBytes);
    WriteFile(App().SaveFilePath(), huge);
    EXPECT_TRUE(App().Load());
    EXPECT_TRUE(LogContains("Load: 1048398 bytes after the end of the record, ignored"));
}

// The debug key adds cash and saves even before any scene has started the core: no weapons, level 0.
TEST_F(SaveFileTest, ASaveOfAProgressThatWouldNotLoadBackKeepsTheOldFile) {
    std::filesystem::create_directories(runtime->persistentDataPath());
    const std::string path = App().SaveFilePath();
    WriteFile(path, kNewGameOneWeapon);
    State().AddCash(100000);
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save" + path + " error"));
    EXPECT_TRUE(LogContains("Save: the progress would not load back (the level 0), the save file is kept"));
    EXPECT_EQ(ReadFile(path), kNewGameOneWeapon);

    // Nor, once started, one with a weapon the loader would refuse.
    StartGame(kOneWeapon);
    State().GetWeapons()[0]->SetBulletCount(-1);
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(
        LogContains("Save: the progress would not load back (\"MP5\" has -1 rounds), the save file is kept"));
    EXPECT_EQ(ReadFile(path), kNewGameOneWeapon);
    State().GetWeapons()[0]->SetBulletCount(1);
    EXPECT_TRUE(App().Save());
}

class RefusedSaveTest : public SaveFileTest {
protected:
    // A game with its weapons over a save file cut short, which Load has just refused; its bytes.
    Bytes RefusedSaveOnDisk() {
        StartGame(kOneWeapon);
        State().InitWeapons();
        const Bytes damaged(kNewGameOneWeapon.begin(), kNewGameOneWeapon.begin() + 40);
        WriteFile(App().SaveFilePath(), damaged);
        EXPECT_FALSE(App().Load());
        return damaged;
    }
};

TEST_F(RefusedSaveTest, AFileThatLoadRefusedIsKeptAsideBeforeASaveReplacesIt) {
    const Bytes damaged = RefusedSaveOnDisk();
    const std::string path = App().SaveFilePath();
    EXPECT_TRUE(App().SaveRefused());
    ASSERT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged);
    EXPECT_TRUE(LogContains("The damaged save is kept as " + path + ".damaged"));
    EXPECT_FALSE(App().SaveRefused());
    EXPECT_TRUE(App().Load());

    // A second damaged file gets a name of its own; the first stays.
    const Bytes other = Patched(8, Int32(0));
    WriteFile(path, other);
    EXPECT_FALSE(App().Load());
    ASSERT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(path + ".damaged2"), other);
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged);

    // A file that loaded is never moved by a save.
    ASSERT_TRUE(App().Load());
    ASSERT_TRUE(App().Save());
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged3"));
}

// When the refused file cannot be moved aside, the save does not replace it either.
TEST_F(RefusedSaveTest, ASaveThatCannotKeepTheRefusedFileAsideKeepsItInPlace) {
    const Bytes damaged = RefusedSaveOnDisk();
    const std::string path = App().SaveFilePath();
    // Every name of its own already taken.
    for (int n = 1; n < 1000; ++n)
        std::filesystem::create_directory(path + ".damaged" + (n == 1 ? std::string() : std::to_string(n)));
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("The damaged save " + path + " could not be kept aside"));
    EXPECT_EQ(ReadFile(path), damaged);
    EXPECT_TRUE(App().SaveRefused());
}

// The save goes into the folder the game has held since its start: once that folder is deleted, what
// stands at its name now (here a file) is neither written nor taken for it.
TEST_F(SaveFileTest, ASaveIntoADataFolderThatIsAFileFailsAndSaysSo) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    std::filesystem::remove_all(runtime->persistentDataPath());
    std::ofstream(runtime->persistentDataPath()) << "a file";
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save" + App().SaveFilePath() + " error"));
    EXPECT_TRUE(LogContains("Save: could not create " + engine::TemporaryPathFor(App().SaveFilePath()) +
                            ": No such file or directory"));
    EXPECT_EQ(runtime->failedWrites(), 1) << "reported as a write that failed";
    std::ifstream in(runtime->persistentDataPath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file");
}

// A save the game cannot read (here a FIFO, which a read would wait on for ever) is not damage: it is
// neither kept aside nor replaced, and each save that cannot be made is reported.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsNeitherKeptAsideNorReplaced) {
    std::filesystem::create_directories(runtime->persistentDataPath());
    const std::string path = GameApp::GetInstance().SaveFilePath();
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    StartGame(kOneWeapon);
    State().InitWeapons();
    EXPECT_TRUE(App().SaveUnreadable());
    EXPECT_FALSE(App().SaveRefused());
    EXPECT_TRUE(LogContains("Load: '" + path + "' is not a regular file"));
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save: " + path + " could not be read, so it is not replaced"));
    EXPECT_EQ(runtime->failedWrites(), 1);
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// Whatever scene starts the core first, the player's progress is read then, so a battle entered
// directly continues it and its first save cannot overwrite it with a fresh game.
TEST_F(SaveFileTest, TheCoresStartLoadsTheSaveOnceAndANewGameStillClearsIt) {
    StartGame();
    State().InitWeapons();
    State().AddCash(100000 - State().GetCash());
    State().SetLevelNum(5);
    ASSERT_TRUE(App().Save());

    GameApp::ResetInstanceForTests();
    StartGame();
    EXPECT_EQ(State().GetCash(), 100000);
    EXPECT_EQ(State().LevelNum(), 5);
    State().InitWeapons();  // a battle's player set-up keeps the loaded weapons
    EXPECT_EQ(State().GetWeapons().size(), 13u);

    // The start menu's NEW GAME; the next scene's Init does not read the file again.
    State().ClearState();
    State().InitWeapons();
    StartGame();
    EXPECT_EQ(State().LevelNum(), 1);
    EXPECT_NE(State().GetCash(), 100000);
}

TEST_F(SaveFileTest, TheCoresStartWaitsForTheConfigurationBeforeReadingTheSave) {
    StartGame();
    State().InitWeapons();
    State().SetLevelNum(4);
    ASSERT_TRUE(App().Save());
    GameApp::ResetInstanceForTests();
    // A scene without "ResourceConfig" starts the core: no configuration, so the file waits.
    engine::Object::Find("ResourceConfig")->SetName("elsewhere");
    App().Init();
    EXPECT_FALSE(App().SaveRefused());
    engine::Object::Find("elsewhere")->SetName("ResourceConfig");
    App().Init();
    EXPECT_EQ(State().LevelNum(), 4);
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

// The one weapon's configuration with an M4 like the MP5 after it, both starting as weapons to buy.
std::string TwoWeapons() {
    std::string text = kOneWeapon;
    const std::size_t from = text.find("  <Weapon "), to = text.find("</Config>");
    std::string m4 = text.substr(from, to - from);
    m4.replace(m4.find("MP5"), 3, "M4");
    text.insert(to, m4);
    for (std::size_t at; (at = text.find("startEquip=\"2\"")) != std::string::npos;)
        text.replace(at, 14, "startEquip=\"1\"");
    return text;
}

// A slot or a battle mark goes on a weapon the player owns, each weapon in one slot at most; but a new
// game puts the configuration's first weapon in a slot and marks "MP5" whatever they start as, and what
// the game writes it reads back.
TEST_F(SaveFileTest, SlotsAndBattleMarksAreOnWeaponsTheGameCouldHavePutThere) {
    StartGame(TwoWeapons());
    State().InitWeapons();
    // A new game here: MP5, which may be bought, in slot 0 and marked.
    ASSERT_EQ(State().GetRectToWeaponMap(), (std::array<int, 3>{0, -1, -1}));
    ASSERT_TRUE(App().Save());
    ASSERT_TRUE(App().Load());
    // Each load makes the weapons anew.
    auto mp5 = [&]() -> Weapon& { return *State().GetWeapons()[0]; };
    auto m4 = [&]() -> Weapon& { return *State().GetWeapons()[1]; };
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* why;  // empty: it loads
    } cases[] = {
        {"a new game", [] {}, ""},
        {"the first weapon locked, out of its slot but marked",
         [&] {
             mp5().SetExist(WeaponExistState::Locked);
             State().GetRectToWeaponMap() = {-1, -1, -1};
         },
         ""},
        {"M4 bought, in a slot and marked",
         [&] {
             m4().SetExist(WeaponExistState::Owned);
             m4().SetIsSelectedForBattle(true);
             State().GetRectToWeaponMap() = {0, 1, -1};
         },
         ""},
        {"a slot on M4, which may be bought",
         [&] {
             State().GetRectToWeaponMap() = {0, 1, -1};
         },
         "a battle slot on \"M4\", which is not bought"},
        {"a slot on M4 locked",
         [&] {
             m4().SetExist(WeaponExistState::Locked);
             State().GetRectToWeaponMap() = {1, -1, -1};
         },
         "a battle slot on the locked \"M4\""},
        {"a mark on M4, which may be bought", [&] { m4().SetIsSelectedForBattle(true); },
         "a battle mark on \"M4\", which is not owned"},
        {"a mark on M4 locked",
         [&] {
             m4().SetExist(WeaponExistState::Locked);
             m4().SetIsSelectedForBattle(true);
         },
         "a battle mark on \"M4\", which is not owned"},
        {"MP5 in two slots",
         [&] {
             State().GetRectToWeaponMap() = {0, -1, 0};
         },
         "\"MP5\" in the battle slots 0 and 2"},
        {"M4 bought, in two slots",
         [&] {
             m4().SetExist(WeaponExistState::Owned);
             State().GetRectToWeaponMap() = {1, 1, 0};
         },
         "\"M4\" in the battle slots 0 and 1"},
    };
    const std::string path = App().SaveFilePath();
    const Bytes newGame = ReadFile(path);
    for (const Case& c : cases) {
        ASSERT_TRUE(App().Load()) << c.what;
        c.set();
        const Bytes file = Saved();
        runtime->log().ClearCaptured();
        std::string why;
        EXPECT_EQ(State().CanLoad(AsString(file), &why), !*c.why) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        if (*c.why) {
            // The game does not write it, nor take it from a file.
            EXPECT_FALSE(App().Save()) << c.what;
            EXPECT_EQ(ReadFile(path), newGame) << c.what;
            WriteFile(path, file);
            EXPECT_FALSE(App().Load()) << c.what;
            EXPECT_TRUE(LogContains(std::string("Load: ") + c.why)) << c.what;
            WriteFile(path, newGame);
        } else {
            EXPECT_TRUE(App().Save()) << c.what;
            EXPECT_TRUE(App().Load()) << c.what;
            EXPECT_EQ(Saved(), file) << c.what;
            WriteFile(path, newGame);
        }
    }
}

// The loader refuses a file over its limit unread, so the writer never writes one: the old save stays,
// and the failure is reported like any other (exit 4).
TEST_F(SaveFileTest, ASaveLargerThanTheLoaderReadsIsNotWritten) {
    std::string config = kOneWeapon;
    const std::string longName(1'100'000, 'W');
    config.replace(config.find("name=\"MP5\""), 10, "name=\"" + longName + "\"");
    StartGame(config);
    State().InitWeapons();
    const std::string path = App().SaveFilePath();
    WriteFile(path, kNewGameOneWeapon);
    EXPECT_FALSE(App().Save());
    EXPECT_EQ(ReadFile(path), kNewGameOneWeapon);
    EXPECT_EQ(runtime->failedWrites(), 1);
    EXPECT_TRUE(
        LogContains("Save: the progress would not load back (1100177 bytes, more than the 1048576 of "
                    "a save file), the save file is kept"));
}

}  // namespace
