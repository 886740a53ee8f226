// The save file's layout: its bytes, its texts and bools, and what no reading of it can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SaveFileFixture.hpp"

namespace {

using namespace save_test;

// Checks the save format byte for byte and how a load treats bytes it cannot accept. Most tests
// start a game under a small configuration, compare what it saves with a reference byte array, or
// load an altered copy of that array and look at the resulting state and log; two drive the string
// writer and reader directly. Tests that touch weapons before any load call InitWeapons first. The
// fixed offsets further down index into kNewGameOneWeapon, so a change of layout or of that
// weapon's name length moves them.
TEST_F(SaveFileTest, NewGameWithoutWeaponsIsTheDocumented125Bytes) {
    StartGame(kNoWeapons);
    EXPECT_EQ(Saved(), kNewGameNoWeapons);
}

TEST_F(SaveFileTest, WeaponRecordFollowsTheLayoutAndItsFloatsComeBackBitExact) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_EQ(Saved(), kNewGameOneWeapon);

    // Moves the live count away from the file's 300, so that the 300 checked below can only come
    // from the load.
    State().GetWeapons()[0]->SetBulletCount(7);
    ASSERT_TRUE(LoadBytes(kNewGameOneWeapon));
    // Taken after the load, because a load makes the weapons anew and an earlier reference would
    // not survive it.
    const Weapon& mp5 = *State().GetWeapons()[0];
    const float expected = 12.3f;
    const float loaded = mp5.Damage();
    // 12.3 has no exact float, so a detour through rounded text could shift its last bit;
    // comparing the raw bytes catches even that.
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
    // Each prefix byte carries seven bits, low bits first, with the top bit set while more follow.
    // 300 is 2 * 128 + 44, so it gives 44 + 0x80 = 0xAC, then 0x02. 127, 128 and 16384 sit where
    // the prefix is about to grow or has just grown.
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
        // A refused read gives back the prefix bytes too: the reader stands where it stood before
        // the call.
        EXPECT_EQ(reader.remaining(), bytes.size());
    }
}

// Each corrupt file must leave the progress exactly as it was, ammunition counts included.
TEST_F(SaveFileTest, CorruptFilesAreRefusedWholeAndLogged) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    // The extra cash and the 42 rounds make the running game differ from the file, so a load that
    // fails halfway but has already applied something shows up in Saved().
    State().AddCash(500);
    State().GetWeapons()[0]->SetBulletCount(42);
    const Bytes before = Saved();

    // Overwrites in place and keeps the file's length; the replacement must fit behind the offset,
    // as nothing here checks it.
    auto with = [](std::size_t at, Bytes replacement) {
        Bytes b = kNewGameOneWeapon;
        std::copy(replacement.begin(), replacement.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    // Shifts the rest of the file back. Five 0x80 bytes put before the name's own prefix 0x03 make
    // a six-byte prefix.
    auto inserted = [](std::size_t at, Bytes extra) {
        Bytes b = kNewGameOneWeapon;
        b.insert(b.begin() + static_cast<long>(at), extra.begin(), extra.end());
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // Numbers are little-endian: FF FF FF 7F is 2147483647, FE FF FF FF is -2. Offset 12 holds the
    // weapon count, 16 the weapon's kind, 20 its name's prefix, 65 its ownership, and 69, 73 and
    // 77 the three battle slots.
    std::vector<Case> cases = {
        {"negative weapon count", with(12, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge weapon count", with(12, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"more weapons than the bytes hold", with(12, {0x02, 0x00, 0x00, 0x00})},
        {"kind the factory does not make (grenade rifle)", with(16, {0x08, 0x00, 0x00, 0x00})},
        {"kind NoGun", with(16, {0x00, 0x00, 0x00, 0x00})},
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
    // Every proper prefix of the file must fail, whichever field the cut falls in; length 0 is the
    // empty file above.
    for (std::size_t length = 1; length < kNewGameOneWeapon.size(); ++length)
        cases.push_back({"truncated", Bytes(kNewGameOneWeapon.begin(),
                                            kNewGameOneWeapon.begin() + static_cast<long>(length))});

    for (const Case& c : cases) {
        // Without this, an error logged for an earlier case would satisfy the log check of this
        // one.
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

// A name the configuration lacks is named in the log as the weapon is dropped, its raw bytes escaped: a
// save cannot write control characters or broken text into the log.
TEST_F(SaveFileTest, RawBytesOfASavedNameAreEscapedInTheLog) {
    StartGame(kOneWeapon);
    Bytes file(kNewGameOneWeapon.begin(), kNewGameOneWeapon.begin() + 20);
    const std::string name = "M\x1b[2J\nP\xff\\";
    // The name has 9 bytes, below 128, so its length fits in a single prefix byte.
    file.push_back(static_cast<std::uint8_t>(name.size()));
    file.insert(file.end(), name.begin(), name.end());
    // Resumes at 24, past the old prefix at 20 and the three letters of MP5, so the fields behind
    // the name stay intact.
    file.insert(file.end(), kNewGameOneWeapon.begin() + 24, kNewGameOneWeapon.end());
    WriteFile(App().SaveFilePath(), file);
    EXPECT_TRUE(App().Load());
    // The backslash is doubled as well, so a name that literally contains \x1b cannot be mistaken
    // for an escaped control byte.
    EXPECT_TRUE(LogContains("Load: \"M\\x1b[2J\\x0aP\\xff\\\\\" is no longer in the configuration: dropped"))
        << "the name, escaped";
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find_first_of("\x1b\n\xff"), std::string::npos) << "a raw byte in " << line;
}

TEST_F(SaveFileTest, AnyNonZeroByteReadsAsTrue) {
    StartGame(kOneWeapon);
    Bytes file = kNewGameOneWeapon;
    // Neither 0 nor 1, so a reader that compared with 1 would fail here.
    file[64] = 0x7F;  // battle mark
    ASSERT_TRUE(LoadBytes(file));
    EXPECT_TRUE(State().GetWeapons()[0]->IsSelectedForBattle());
}

TEST_F(SaveFileTest, LoadingResetsEachKindsSharedAmmunitionToTheSavedCount) {
    StartGame();
    GameState& state = State();
    state.InitWeapons();
    // The five assault rifles share one count.
    state.GetWeapons()[0]->SetBulletCount(123);
    const Bytes saved = Saved();
    // Changed through another weapon after the bytes were taken, so the load has to bring back 123
    // for the whole kind.
    state.GetWeapons()[1]->SetBulletCount(5);
    ASSERT_TRUE(LoadBytes(saved));
    for (const auto& w : state.GetWeapons()) {
        if (w->GetWeaponType() != WeaponType::AssaultRifle) continue;
        EXPECT_EQ(w->BulletCount(), 123) << w->Name();
    }
}

}  // namespace
