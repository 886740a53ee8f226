#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"

namespace {

using namespace Dreadkin;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kNoWeapons = R"(<Config>
  <Global startMoney="2000" enemyLimit="10"/>
  <Monster name="Zombie" hp="100"/>
</Config>)";

constexpr const char* kOneWeapon = R"(<Config>
  <Global startMoney="2000" enemyLimit="10"/>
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
    state.SetAvatar(AvatarType::Marine);
    state.SetArmorLevel(2);
    state.SetFirstTimeGame(false);
    state.GetRectToWeaponMap() = {3, 8, 1};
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

TEST_F(SaveFileTest, AnyNonZeroByteReadsAsTrueAndTrailingBytesAreIgnored) {
    StartGame(kOneWeapon);
    Bytes file = kNewGameOneWeapon;
    file[64] = 0x7F;  // battle mark
    file.push_back(0xAB);
    ASSERT_TRUE(LoadBytes(file));
    EXPECT_TRUE(State().GetWeapons()[0]->IsSelectedForBattle());
}

TEST_F(SaveFileTest, SaveThatCannotWriteItsTemporaryFileKeepsTheOldSave) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_TRUE(App().Save());
    const Bytes old = ReadFile(App().SaveFilePath());

    const std::string temporary = App().SaveFilePath() + ".tmp";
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
    const std::string temporary = App().SaveFilePath() + ".tmp";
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
