// The battle slots and marks a save holds.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "SaveFileFixture.hpp"

namespace {

using namespace save_test;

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

}  // namespace
