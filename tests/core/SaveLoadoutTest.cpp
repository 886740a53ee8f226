// The weapons and the battle loadout a save holds, read under today's configuration: what it no longer
// allows is mended, each change logged, and never costs the save.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// A slot goes on a weapon owned or one a new game could slot, each weapon in one slot at most; a battle
// mark on one owned or one a new game marks ("MP5"). What the game writes it reads back as it is; what
// it never writes it reads as the nearest loadout it allows, each change logged, and a loadout the mends
// leave empty gets a weapon; slots the save itself leaves empty stay so.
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
        const char* note;  // the first mend logged; empty: it loads as it is
        std::array<int, 3> slotsAfter;
        std::array<bool, 2> marksAfter;  // MP5's and M4's
    } cases[] = {
        {"a new game", [] {}, "", {0, -1, -1}, {true, false}},
        {"the first weapon locked, out of its slot but marked",
         [&] {
             mp5().SetExist(WeaponExistState::Locked);
             State().GetRectToWeaponMap() = {-1, -1, -1};
         },
         "",
         {-1, -1, -1},
         {true, false}},
        {"every slot emptied",
         [&] {
             m4().SetExist(WeaponExistState::Owned);
             State().GetRectToWeaponMap() = {-1, -1, -1};
         },
         "",
         {-1, -1, -1},
         {true, false}},
        {"M4 bought, in a slot and marked",
         [&] {
             m4().SetExist(WeaponExistState::Owned);
             m4().SetIsSelectedForBattle(true);
             State().GetRectToWeaponMap() = {0, 1, -1};
         },
         "",
         {0, 1, -1},
         {true, true}},
        {"a slot on M4, which may be bought",
         [&] {
             State().GetRectToWeaponMap() = {0, 1, -1};
         },
         "",
         {0, 1, -1},
         {true, false}},
        {"a slot on M4 locked",
         [&] {
             m4().SetExist(WeaponExistState::Locked);
             State().GetRectToWeaponMap() = {1, -1, -1};
         },
         "battle slot 0 on the locked \"M4\": emptied",
         {0, -1, -1},
         {true, false}},
        {"a mark on M4, which may be bought",
         [&] { m4().SetIsSelectedForBattle(true); },
         "a battle mark on \"M4\", which is not owned: cleared",
         {0, -1, -1},
         {true, false}},
        {"a mark on M4 locked",
         [&] {
             m4().SetExist(WeaponExistState::Locked);
             m4().SetIsSelectedForBattle(true);
         },
         "a battle mark on \"M4\", which is not owned: cleared",
         {0, -1, -1},
         {true, false}},
        {"MP5 in two slots",
         [&] {
             State().GetRectToWeaponMap() = {0, -1, 0};
         },
         "\"MP5\" in the battle slots 0 and 2: slot 2 emptied",
         {0, -1, -1},
         {true, false}},
        {"M4 bought, in two slots",
         [&] {
             m4().SetExist(WeaponExistState::Owned);
             State().GetRectToWeaponMap() = {1, 1, 0};
         },
         "\"M4\" in the battle slots 0 and 1: slot 1 emptied",
         {1, -1, 0},
         {true, false}},
    };
    const std::string path = App().SaveFilePath();
    const Bytes newGame = ReadFile(path);
    for (const Case& c : cases) {
        ASSERT_TRUE(App().Load()) << c.what;
        c.set();
        const Bytes file = Saved();
        runtime->log().ClearCaptured();
        std::string why;
        EXPECT_TRUE(State().CanLoad(AsString(file), &why)) << c.what;
        EXPECT_EQ(why, "") << c.what;
        // Written as it is, even where the next load mends it: refusing it would lose the progress.
        EXPECT_TRUE(App().Save()) << c.what;
        EXPECT_EQ(ReadFile(path), file) << c.what;
        ASSERT_TRUE(App().Load()) << c.what;
        EXPECT_FALSE(App().SaveRefused()) << c.what;
        if (*c.note)
            EXPECT_TRUE(LogContains(std::string("Load: ") + c.note)) << c.what;
        else
            EXPECT_EQ(Saved(), file) << c.what;
        EXPECT_EQ(State().GetRectToWeaponMap(), c.slotsAfter) << c.what;
        EXPECT_EQ(mp5().IsSelectedForBattle(), c.marksAfter[0]) << c.what;
        EXPECT_EQ(m4().IsSelectedForBattle(), c.marksAfter[1]) << c.what;
        // What it was read as is what the game writes, and reads back as it is.
        const Bytes mended = Saved();
        ASSERT_TRUE(App().Save()) << c.what;
        runtime->log().ClearCaptured();
        ASSERT_TRUE(App().Load()) << c.what;
        EXPECT_EQ(Saved(), mended) << c.what;
        for (const std::string& line : LogLines())
            EXPECT_FALSE(line.starts_with("Load: ")) << c.what << ": " << line;
        WriteFile(path, newGame);
    }
}

// One weapon of a configuration: its name, its kind's text and what a new game starts it as.
struct Listed {
    std::string name;
    std::string type;
    int startEquip;
};

// Nine weapons, so that a new game slots the first and the ninth, the Chainsaw, which is for sale.
std::vector<Listed> NineWeapons() {
    return {{"MP5", "Rifle", 2},
            {"M4", "Rifle", 1},
            {"Winchester 1200", "ShotGun", 1},
            {"AK-47", "Rifle", 0},
            {"Remington 870", "ShotGun", 0},
            {"AUG", "Rifle", 0},
            {"Gatling", "MachineGun", 0},
            {"RPG-7", "RPG", 0},
            {"Chainsaw", "Saw", 1}};
}

// Every weapon alike but for its kind: damage 10 a hit at level 0, 100 rounds to start with.
std::string ConfigOf(const std::vector<Listed>& weapons) {
    std::string text = R"(<Config>
  <Global startMoney="2000" enemyLimit="10"/>
  <Player hp="100" walkSpeed="6" armorPrice="1000" upPriceFactor="0.5" maxArmorLevel="3"/>
  <Monster name="Zombie" hp="100"/>
)";
    for (const Listed& w : weapons)
        text += fmt::format(R"(  <Weapon name="{}" type="{}" price="1500" initBullet="100" startEquip="{}">
    <Damage base="10" upFactor="0.1" basePrice="1000" upPriceFactor="0.5" maxLevel="5"/>
    <Frequency base="0.5" upFactor="0.05" basePrice="1000" upPriceFactor="0.5" maxLevel="5"/>
    <Accuracy base="60" upFactor="0.05" basePrice="1000" upPriceFactor="0.5" maxLevel="5"/>
    <Loot giveAtWave="0" fromWave="1" toWave="5" lootRate="5" increaseRate="1"/>
  </Weapon>
)",
                            w.name, w.type, w.startEquip);
    return text + "</Config>";
}

std::vector<Listed>::iterator Find(std::vector<Listed>& weapons, const std::string& name) {
    const auto it =
        std::find_if(weapons.begin(), weapons.end(), [&](const Listed& w) { return w.name == name; });
    EXPECT_NE(it, weapons.end()) << name;
    return it;
}
std::vector<Listed> WithoutWeapon(std::vector<Listed> weapons, const std::string& name) {
    weapons.erase(Find(weapons, name));
    return weapons;
}
// `name` taken out and put back just behind `after`.
std::vector<Listed> MovedBehind(std::vector<Listed> weapons, const std::string& name,
                                const std::string& after) {
    const Listed moved = *Find(weapons, name);
    weapons.erase(Find(weapons, name));
    weapons.insert(Find(weapons, after) + 1, moved);
    return weapons;
}
std::vector<Listed> Changed(std::vector<Listed> weapons, const std::string& name,
                            const std::function<void(Listed&)>& change) {
    change(*Find(weapons, name));
    return weapons;
}
std::vector<Listed> StartingAs(std::vector<Listed> weapons, const std::string& name, int startEquip) {
    return Changed(std::move(weapons), name, [&](Listed& w) { w.startEquip = startEquip; });
}
std::vector<Listed> OfType(std::vector<Listed> weapons, const std::string& name, const std::string& type) {
    return Changed(std::move(weapons), name, [&](Listed& w) { w.type = type; });
}

class ConfigurationChangeTest : public SaveFileTest {
protected:
    Weapon& Named(const std::string& name) {
        for (const auto& w : State().GetWeapons())
            if (w->Name() == name) return *w;
        ADD_FAILURE() << "no weapon " << name;
        return *State().GetWeapons().front();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& w : State().GetWeapons())
            names.push_back(w->Name());
        return names;
    }
    // The file a game started anew under `config` writes on day 5 after `play`.
    Bytes WrittenUnder(const std::vector<Listed>& config, const std::function<void()>& play) {
        std::filesystem::remove(App().SaveFilePath());
        GameApp::ResetInstanceForTests();
        StartGame(ConfigOf(config));
        State().InitWeapons();
        State().SetLevelNum(5);
        play();
        EXPECT_TRUE(App().Save());
        return ReadFile(App().SaveFilePath());
    }
    // A game started under `config` over the save `file`, as the next run after an update.
    void StartOver(const Bytes& file, const std::vector<Listed>& config) {
        WriteFile(App().SaveFilePath(), file);
        GameApp::ResetInstanceForTests();
        runtime->log().ClearCaptured();
        StartGame(ConfigOf(config));
    }
};

// An update may move, remove, retype, sell or lock a weapon under a save that the game wrote. The save
// continues: what today's configuration no longer allows reads as the nearest it allows, each change
// logged; the ownership of every weapon is the save's; the next save writes what was read, and that reads
// back as it is.
TEST_F(ConfigurationChangeTest, ASaveTheGameWroteContinuesUnderAChangedConfiguration) {
    const std::vector<Listed> nine = NineWeapons();
    auto newGame = [] {};
    // The M4 bought, upgraded once and in slot 2; 123 rifle and 17 shotgun rounds; the AK-47 unlocked as
    // a level's bonus.
    auto played = [&] {
        GameState& state = State();
        state.AddCash(100000);
        Weapon& m4 = *state.GetWeapons()[1];
        ASSERT_EQ(state.BuyWeapon(&m4, 1500), WeaponBuyStatus::Succeed);
        m4.Upgrade(1.0f, 0.0f, 0.0f);
        m4.SetIsSelectedForBattle(true);
        state.GetRectToWeaponMap()[2] = 1;
        m4.SetBulletCount(123);
        state.GetWeapons()[2]->SetBulletCount(17);
        state.GetWeapons()[3]->SetExist(WeaponExistState::Unlocked);
    };
    // The M4 bought and alone in the slots: the others dragged out, as the equipment screen does.
    auto onlyM4 = [&] {
        GameState& state = State();
        ASSERT_EQ(state.BuyWeapon(state.GetWeapons()[1].get(), 1500), WeaponBuyStatus::Succeed);
        for (const auto& w : state.GetWeapons())
            w->SetIsSelectedForBattle(w->Name() == "M4");
        state.GetRectToWeaponMap() = {1, -1, -1};
    };
    const std::vector<Listed> mp5ForSale = StartingAs(nine, "MP5", 1);
    // The one-weapon game's file with its weapon renamed MP6, which no configuration here lists.
    Bytes unknownWeapon = kNewGameOneWeapon;
    unknownWeapon[23] = '6';
    // Names are matched exactly.
    Bytes otherCase = kNewGameOneWeapon;
    std::copy_n("mp5", 3, otherCase.begin() + 21);
    const std::vector<std::string> nineNames = {
        "MP5", "M4", "Winchester 1200", "AK-47", "Remington 870", "AUG", "Gatling", "RPG-7", "Chainsaw"};
    std::vector<std::string> withoutM4 = nineNames;
    withoutM4.erase(withoutM4.begin() + 1);
    struct Case {
        const char* what;
        std::function<Bytes()> save;
        std::vector<Listed> today;
        std::vector<std::string> notes;
        std::vector<std::string> namesAfter;
        std::array<int, 3> slotsAfter;
        std::function<void()> check;
    } cases[] = {
        {"the M4 moved behind the Chainsaw, which a new game slots unbought",
         [&] { return WrittenUnder(nine, newGame); },
         MovedBehind(nine, "M4", "Chainsaw"),
         {},
         nineNames,
         {0, 8, -1},
         [] {}},
        {"the M4 removed",
         [&] { return WrittenUnder(nine, played); },
         WithoutWeapon(nine, "M4"),
         {"\"M4\" is no longer in the configuration: dropped",
          "battle slot 2 on \"M4\", which is dropped: emptied"},
         withoutM4,
         {0, 7, -1},
         [&] {
             EXPECT_EQ(Named("MP5").BulletCount(), 123);
             EXPECT_EQ(State().GetCash(), 100500);
         }},
        {"the M4 made a shotgun",
         [&] { return WrittenUnder(nine, played); },
         OfType(nine, "M4", "ShotGun"),
         {"\"M4\" is saved as weapon kind 1, the configuration makes it kind 2: read as the configuration "
          "makes it, its ownership kept, its rounds those of its kind's other weapons"},
         nineNames,
         {0, 8, 1},
         [&] {
             Weapon& m4 = Named("M4");
             EXPECT_EQ(m4.GetWeaponType(), WeaponType::ShotGun);
             EXPECT_EQ(m4.Exist(), WeaponExistState::Owned);
             EXPECT_TRUE(m4.IsSelectedForBattle());
             EXPECT_EQ(m4.DamageLevel(), 0);
             EXPECT_EQ(m4.Damage(), 10.0f);
             EXPECT_EQ(m4.BulletCount(), 17);
             EXPECT_EQ(Named("MP5").BulletCount(), 123);
         }},
        {"the M4 made the only laser",
         [&] { return WrittenUnder(nine, played); },
         OfType(nine, "M4", "Laser"),
         {"\"M4\" is saved as weapon kind 1, the configuration makes it kind 5: read as the configuration "
          "makes it, its ownership kept, its 123 rounds kept"},
         nineNames,
         {0, 8, 1},
         [&] {
             EXPECT_EQ(Named("M4").GetWeaponType(), WeaponType::LaserGun);
             EXPECT_EQ(Named("M4").BulletCount(), 123);
             EXPECT_EQ(Named("Winchester 1200").BulletCount(), 17);
         }},
        {"the AUG put on sale and moved behind the Chainsaw",
         [&] { return WrittenUnder(nine, newGame); },
         MovedBehind(StartingAs(nine, "AUG", 1), "AUG", "Chainsaw"),
         {},
         nineNames,
         {0, 8, -1},
         [] {}},
        {"the Chainsaw locked, trading places with the M4",
         [&] { return WrittenUnder(nine, newGame); },
         MovedBehind(MovedBehind(StartingAs(nine, "Chainsaw", 0), "Chainsaw", "MP5"), "M4", "RPG-7"),
         {"battle slot 1 on \"Chainsaw\", which is not bought and the configuration locks: emptied"},
         nineNames,
         {0, -1, -1},
         [&] {
             EXPECT_EQ(Named("Chainsaw").Exist(), WeaponExistState::Unlocked);
             EXPECT_TRUE(Named("Chainsaw").IsSelectedForBattle()) << "a new game marks it too";
         }},
        {"the bought M4 locked",
         [&] { return WrittenUnder(nine, played); },
         StartingAs(nine, "M4", 0),
         {},
         nineNames,
         {0, 8, 1},
         [&] { EXPECT_EQ(Named("M4").Exist(), WeaponExistState::Owned); }},
        {"the bonus AK-47 owned from the start of a new game",
         [&] { return WrittenUnder(nine, played); },
         StartingAs(nine, "AK-47", 2),
         {},
         nineNames,
         {0, 8, 1},
         [&] { EXPECT_EQ(Named("AK-47").Exist(), WeaponExistState::Unlocked); }},
        {"the M4 alone in the slots removed",
         [&] { return WrittenUnder(nine, onlyM4); },
         WithoutWeapon(nine, "M4"),
         {"\"M4\" is no longer in the configuration: dropped",
          "battle slot 0 on \"M4\", which is dropped: emptied",
          "no battle slot holds a weapon: \"MP5\" put in slot 0"},
         withoutM4,
         {0, -1, -1},
         [&] { EXPECT_TRUE(Named("MP5").IsSelectedForBattle()); }},
        {"the M4 alone in the slots removed, the MP5 never bought",
         [&] { return WrittenUnder(mp5ForSale, onlyM4); },
         WithoutWeapon(mp5ForSale, "M4"),
         {"battle slot 0 on \"M4\", which is dropped: emptied",
          "no battle slot holds a weapon: \"MP5\" put in slot 0"},
         withoutM4,
         {0, -1, -1},
         [&] {
             EXPECT_EQ(Named("MP5").Exist(), WeaponExistState::Unlocked);
             EXPECT_TRUE(Named("MP5").IsSelectedForBattle());
         }},
        {"the MP5 and the Chainsaw, slotted unbought, both locked",
         [&] { return WrittenUnder(mp5ForSale, newGame); },
         {{"M4", "Rifle", 1},
          {"Chainsaw", "Saw", 0},
          {"Winchester 1200", "ShotGun", 1},
          {"MP5", "Rifle", 0},
          {"AK-47", "Rifle", 0},
          {"Remington 870", "ShotGun", 0},
          {"AUG", "Rifle", 0},
          {"Gatling", "MachineGun", 0},
          {"RPG-7", "RPG", 1}},
         {"battle slot 0 on \"MP5\", which is not bought and the configuration locks: emptied",
          "battle slot 1 on \"Chainsaw\", which is not bought and the configuration locks: emptied",
          "no saved weapon may stand in a battle slot: the weapons are a new game's"},
         {"M4", "Chainsaw", "Winchester 1200", "MP5", "AK-47", "Remington 870", "AUG", "Gatling", "RPG-7"},
         {0, 8, -1},
         [&] {
             EXPECT_EQ(Named("MP5").Exist(), WeaponExistState::Locked);
             EXPECT_EQ(Named("M4").Exist(), WeaponExistState::Unlocked);
         }},
        {"no weapon of the save listed",
         [&] { return unknownWeapon; },
         nine,
         {"\"MP6\" is no longer in the configuration: dropped",
          "none of the saved weapons is in the configuration: the weapons are a new game's"},
         nineNames,
         {0, 8, -1},
         [&] { EXPECT_EQ(Named("MP5").BulletCount(), 100); }},
        {"a weapon's name in another case",
         [&] { return otherCase; },
         nine,
         {"\"mp5\" is no longer in the configuration: dropped",
          "none of the saved weapons is in the configuration: the weapons are a new game's"},
         nineNames,
         {0, 8, -1},
         [] {}},
    };
    for (const Case& c : cases) {
        const Bytes file = c.save();
        StartOver(file, c.today);
        EXPECT_FALSE(App().SaveRefused()) << c.what;
        for (const std::string& note : c.notes)
            EXPECT_TRUE(LogContains("Load: " + note)) << c.what << ": " << note;
        if (c.notes.empty()) {
            for (const std::string& line : LogLines())
                EXPECT_FALSE(line.starts_with("Load: ")) << c.what << ": " << line;
        }
        // Cash, score and level as the file has them.
        const Bytes loaded = Saved();
        EXPECT_EQ(Bytes(loaded.begin(), loaded.begin() + 12), Bytes(file.begin(), file.begin() + 12))
            << c.what;
        EXPECT_EQ(Names(), c.namesAfter) << c.what;
        if (Names() != c.namesAfter) continue;
        EXPECT_EQ(State().GetRectToWeaponMap(), c.slotsAfter) << c.what;
        c.check();

        const Bytes mended = Saved();
        EXPECT_TRUE(App().Save()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(App().SaveFilePath() + ".damaged")) << c.what;
        StartOver(ReadFile(App().SaveFilePath()), c.today);
        EXPECT_EQ(Saved(), mended) << c.what;
        for (const std::string& line : LogLines())
            EXPECT_FALSE(line.starts_with("Load: ")) << c.what << ": " << line;
    }
}

}  // namespace
