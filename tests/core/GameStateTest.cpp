/*
 * Tests how GameState handles cash, weapons, armour, characters and the choice of weapons for
 * battle, with a game started before every test. The weapon list stays empty until InitWeapons
 * runs, so tests that reach into it call that first. Cash is set up through AddCash, which works
 * on the current balance, so a test wanting an exact amount adds the difference. State() and At()
 * go through the GameApp singleton on each call, so they still find the current game after a test
 * has reset it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"

namespace {

using namespace Dreadkin;

class GameStateTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    GameState& State() { return GameApp::GetInstance().GetGameState(); }
    // There is no range check here: the index must lie on the list, and since the list is empty
    // before InitWeapons, even At(0) needs that call first.
    Weapon& At(int index) { return *State().GetWeapons()[static_cast<std::size_t>(index)]; }
};

TEST_F(GameStateTest, NewGameDefaults) {
    GameState& s = State();
    s.InitWeapons();
    EXPECT_EQ(s.GetCash(), 2000);
    EXPECT_EQ(s.LevelNum(), 1);
    EXPECT_EQ(s.ArmorLevel(), 0);
    EXPECT_TRUE(s.FirstTimeGame());
    EXPECT_TRUE(s.MusicOn());
    EXPECT_EQ(s.Avatar(), AvatarType::Human);
    EXPECT_EQ(s.GetAvatarData(AvatarType::Human), AvatarState::Avaliable);
    // Human is type 0 and the only one available at the start; types 1 to 7 still have to be
    // bought.
    for (int t = 1; t < 8; ++t)
        EXPECT_EQ(s.GetAvatarData(static_cast<AvatarType>(t)), AvatarState::ToBuy);
    // Each slot holds an index into the weapon list, or -1 when it is empty. Slots 0 and 8 give
    // MP5 and Chainsaw, and the -1 adds nothing, which is why three slots yield two battle weapons
    // below.
    EXPECT_EQ(s.GetRectToWeaponMap(), (std::array<int, 3>{0, 8, -1}));
    auto battle = s.GetBattleWeapons();
    ASSERT_EQ(battle.size(), 2u);
    EXPECT_EQ(battle[0]->Name(), "MP5");
    EXPECT_EQ(battle[1]->Name(), "Chainsaw");
    EXPECT_TRUE(battle[1]->IsSelectedForBattle());
    EXPECT_TRUE(LogContains("create game state"));
    EXPECT_TRUE(LogContains("game state init"));
    EXPECT_TRUE(LogContains("Init Weapons"));
}

TEST_F(GameStateTest, ClearStateKeepsScoreAndAchievementsAndRebuildsWeaponsLater) {
    GameState& s = State();
    s.InitWeapons();
    s.AddScore(5);
    s.AddCash(1000);
    s.Achievement().enemyKills = 9;
    // A new game has this weapon Unlocked, so marking it Owned makes a rebuilt list
    // distinguishable from one that was merely kept.
    At(1).SetExist(WeaponExistState::Owned);
    s.ClearState();
    EXPECT_EQ(s.GetCash(), 2000);
    EXPECT_EQ(s.GetScore(), 5);
    EXPECT_EQ(s.Achievement().enemyKills, 9);
    s.InitWeapons();
    EXPECT_EQ(At(1).Exist(), WeaponExistState::Unlocked);
}

TEST_F(GameStateTest, AddCashClampsToTheCap) {
    struct Case {
        int start, add, expected;
    };
    // The third case is the one for overflow: 99999999 + 2147483647 does not fit in a 32-bit int,
    // so the clamp has to work without first forming that sum in an int. The first and last cases
    // check the floor at 0.
    const Case cases[] = {
        {200, -500, 0}, {99999990, 100, 99999999}, {99999999, 2147483647, 99999999}, {0, -2147483647, 0},
        {5, 5, 10},
    };
    for (const Case& c : cases) {
        // Taking away the whole balance leaves 0, so the next call sets exactly c.start whatever
        // the previous case left behind.
        State().AddCash(-State().GetCash());
        State().AddCash(c.start);
        State().AddCash(c.add);
        EXPECT_EQ(State().GetCash(), c.expected) << c.start << " + " << c.add;
    }
}

// Every rule checks the cash first and changes nothing when it fails. In the shipped document MP5 (0) is
// owned, M4 (1) unlocked and AK-47 (3) locked; the armour tops out at level 5.
TEST_F(GameStateTest, TradingRules) {
    struct Case {
        const char* what;
        int cash;
        // Does the trade and reports whether it went through; the result is compared with
        // succeeds.
        std::function<bool(GameState&, const std::vector<Weapon*>&)> act;
        bool succeeds;
        int cashAfter;
        std::function<bool(GameState&, const std::vector<Weapon*>&)> effect;  // what changed, or stayed
    };
    using W = const std::vector<Weapon*>&;
    // Cash amounts sit on the edge of each price, such as 1499 and 1500 for a weapon costing 1500,
    // so that one coin decides. The case without the cash for a weapon tests for != NotEnoughCash:
    // its false then proves that precise refusal, where == Succeed would also be false for a
    // locked weapon.
    const Case cases[] = {
        {"buy an owned weapon", 5000,
         [](GameState& s, W w) { return s.BuyWeapon(w[0], 0) == WeaponBuyStatus::Succeed; }, false, 5000,
         [](GameState&, W w) { return w[0]->Exist() == WeaponExistState::Owned; }},
        {"buy a locked weapon", 5000,
         [](GameState& s, W w) { return s.BuyWeapon(w[3], 10) == WeaponBuyStatus::Succeed; }, false, 5000,
         [](GameState&, W w) { return w[3]->Exist() == WeaponExistState::Locked; }},
        {"buy without the cash", 1499,
         [](GameState& s, W w) { return s.BuyWeapon(w[1], 1500) != WeaponBuyStatus::NotEnoughCash; }, false,
         1499, [](GameState&, W w) { return w[1]->Exist() == WeaponExistState::Unlocked; }},
        {"buy with exactly the cash", 1500,
         [](GameState& s, W w) { return s.BuyWeapon(w[1], 1500) == WeaponBuyStatus::Succeed; }, true, 0,
         [](GameState& s, W w) {
             // A purchase must also be counted in the achievements, not just change the weapon's
             // state.
             return w[1]->Exist() == WeaponExistState::Owned && s.Achievement().newWeaponsGot == 1;
         }},
        {"upgrade without the cash", 299,
         [](GameState& s, W w) { return s.UpgradeWeapon(w[0], 1.2f, 0, 0, 300); }, false, 299,
         [](GameState&, W w) { return w[0]->DamageLevel() == 0; }},
        {"upgrade", 300, [](GameState& s, W w) { return s.UpgradeWeapon(w[0], 1.2f, 0, 0, 300); }, true, 0,
         [](GameState&, W w) { return w[0]->DamageLevel() == 1 && w[0]->Damage() == 13.2f; }},
        {"ammunition without the cash", 199, [](GameState& s, W w) { return s.BuyBullets(w[0], 150, 200); },
         false, 199, [](GameState&, W w) { return w[0]->BulletCount() == 300; }},
        {"ammunition", 200, [](GameState& s, W w) { return s.BuyBullets(w[0], 150, 200); }, true, 0,
         [](GameState&, W w) { return w[0]->BulletCount() == 450; }},
        {"armour without the cash", 999, [](GameState& s, W) { return s.UpgradeArmor(1000); }, false, 999,
         [](GameState& s, W) { return s.ArmorLevel() == 0; }},
        {"armour", 1000, [](GameState& s, W) { return s.UpgradeArmor(1000); }, true, 0,
         [](GameState& s, W) { return s.ArmorLevel() == 1; }},
        {"armour at the top", 100000,
         [](GameState& s, W) {
             // Starting at the top level with 100000 in cash and a price of 1 leaves the level cap
             // as the only possible reason to refuse.
             s.SetArmorLevel(5);
             return s.UpgradeArmor(1);
         },
         false, 100000, [](GameState& s, W) { return s.ArmorLevel() == 5; }},
        {"a character already available", 9000,
         [](GameState& s, W) { return s.BuyAvatar(AvatarType::Human, 0); }, false, 9000,
         [](GameState& s, W) { return s.Achievement().newAvatarGot == 0; }},
        {"a character without the cash", 4999,
         [](GameState& s, W) { return s.BuyAvatar(AvatarType::Nerd, 5000); }, false, 4999,
         [](GameState& s, W) { return s.GetAvatarData(AvatarType::Nerd) == AvatarState::ToBuy; }},
        {"a character", 5000, [](GameState& s, W) { return s.BuyAvatar(AvatarType::Nerd, 5000); }, true, 0,
         [](GameState& s, W) {
             // Buying a character has three effects to keep together: its state, the count of new
             // characters, and the completion of the achievement at index 9.
             return s.GetAvatarData(AvatarType::Nerd) == AvatarState::Avaliable &&
                    s.Achievement().newAvatarGot == 1 && s.Achievement().acheivements[9].complete;
         }},
        {"a character outside the eight", 5000,
         [](GameState& s, W) { return s.BuyAvatar(static_cast<AvatarType>(8), 0); }, false, 5000,
         [](GameState&, W) { return true; }},
    };
    for (const Case& c : cases) {
        // Trades change cash, ownership and achievement counts, so each case gets a new game; the
        // state is fetched again after the reset, never carried over.
        GameApp::ResetInstanceForTests();
        StartGame();
        GameState& s = State();
        s.InitWeapons();
        // A new game holds 2000, so a case wanting 1499 adds -501 and one wanting 5000 adds 3000.
        s.AddCash(c.cash - s.GetCash());
        std::vector<Weapon*> weapons;
        // These are borrowed pointers, which the state's own list keeps alive, so they are
        // gathered after InitWeapons and dropped with the case.
        for (const auto& w : s.GetWeapons())
            weapons.push_back(w.get());
        EXPECT_EQ(c.act(s, weapons), c.succeeds) << c.what;
        EXPECT_EQ(s.GetCash(), c.cashAfter) << c.what;
        EXPECT_TRUE(c.effect(s, weapons)) << c.what;
    }
}

TEST_F(GameStateTest, FailedPurchasesSayWhy) {
    GameState& s = State();
    s.InitWeapons();
    // MP5 is already owned, yet the answer is Locked: that status covers a weapon that is not for
    // sale, whether owned or still locked.
    EXPECT_EQ(s.BuyWeapon(s.GetWeapons()[0].get(), 0), WeaponBuyStatus::Locked);
    EXPECT_TRUE(LogContains("Weapon is Not Available!"));
    // The price is one more than the 2000 a new game starts with.
    EXPECT_EQ(s.BuyWeapon(s.GetWeapons()[1].get(), 2001), WeaponBuyStatus::NotEnoughCash);
    EXPECT_TRUE(LogContains("Not Enough Cash!"));
}

TEST_F(GameStateTest, ArmourPriceAndItsCap) {
    // armorPrice 1000, upPriceFactor 0.5, maxArmorLevel 5.
    const int prices[] = {1000, 1500, 2250, 3375, 5062, 7593};
    // Each level costs half as much again, with the fraction dropped: 1000 * 1.5^4 = 5062.5 gives
    // 5062. A price is still answered at level 5, where no upgrade can follow.
    for (int level = 0; level <= 5; ++level) {
        State().SetArmorLevel(level);
        EXPECT_EQ(State().GetArmorPrice(), prices[level]) << "level " << level;
    }
    State().SetArmorLevel(0);
    // The five upgrades cost 1000 + 1500 + 2250 + 3375 + 5062 = 13187 together, so cash never
    // stops the loop.
    State().AddCash(100000);
    for (int level = 0; level < 5; ++level)
        EXPECT_TRUE(State().UpgradeArmor(State().GetArmorPrice()));
    EXPECT_EQ(State().ArmorLevel(), 5);
    const int cash = State().GetCash();
    EXPECT_FALSE(State().UpgradeArmor(0)) << "at the top even with enough cash";
    EXPECT_EQ(State().GetCash(), cash);
    // Now the reverse: below the cap with no cash, a price of 1 must be refused for the money
    // alone.
    State().SetArmorLevel(0);
    State().AddCash(-State().GetCash());
    EXPECT_FALSE(State().UpgradeArmor(1));
}

TEST_F(GameStateTest, OwnedWeaponQueries) {
    GameState& s = State();
    EXPECT_TRUE(s.GotAllWeapons()) << "an empty list";
    EXPECT_EQ(s.GetWeaponByOwnedIndex(0), -1);
    EXPECT_EQ(s.RandomWeaponAlreadyHave(), WeaponType::AssaultRifle);
    s.InitWeapons();
    // The argument counts owned weapons only, while the answer is a place on the full list: the
    // second owned weapon is Chainsaw, at 8. Past the last owned one the answer is -1.
    EXPECT_EQ(s.GetWeaponByOwnedIndex(0), 0);
    EXPECT_EQ(s.GetWeaponByOwnedIndex(1), 8);
    EXPECT_EQ(s.GetWeaponByOwnedIndex(2), -1);
    EXPECT_TRUE(s.IsWeaponOwned(WeaponType::Saw));
    EXPECT_FALSE(s.IsWeaponOwned(WeaponType::Sniper));
    EXPECT_FALSE(s.GotAllWeapons());
    // The first weapon's index is 0 as well, so callers cannot tell an unknown weapon from MP5 by
    // this answer.
    EXPECT_EQ(s.GetWeaponIndex(nullptr), 0) << "unknown weapons answer 0";
    EXPECT_EQ(s.GetWeaponIndex(&At(5)), 5);
}

TEST_F(GameStateTest, BattleWeaponsSkipSlotsOffTheList) {
    GameState& s = State();
    s.InitWeapons();
    // Index 12 is the last weapon on the list and 13 is one past it, so a stale slot must be
    // skipped, not followed.
    s.GetRectToWeaponMap() = {12, 13, -1};
    auto battle = s.GetBattleWeapons();
    ASSERT_EQ(battle.size(), 1u);
    EXPECT_EQ(battle[0]->Name(), "PGM");
}

TEST_F(GameStateTest, RandomBattleWeaponsLeavesTheSawOut) {
    GameState& s = State();
    s.InitWeapons();
    // With only the saw selected nothing is left to draw from, and the answer falls back to
    // AssaultRifle.
    for (const auto& w : s.GetWeapons())
        w->SetIsSelectedForBattle(w->Name() == "Chainsaw");
    EXPECT_EQ(s.RandomBattleWeapons(), WeaponType::AssaultRifle);
    At(2).SetIsSelectedForBattle(true);  // Winchester 1200
    // The saw is still selected beside the shotgun. One draw could miss it by luck; if both were
    // equally likely, ten draws would miss it about once in 1024 runs.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.RandomBattleWeapons(), WeaponType::ShotGun);
}

}  // namespace
