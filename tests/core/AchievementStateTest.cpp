/*
 * Drives the achievement counters through the running game's state, from the sixteen unlocks at
 * their thresholds to the reports sent to a leaderboard service. An unlock sets both complete and
 * submitting; an accepted report clears submitting and leaves complete set. The tests number
 * achievements from 1, as the ids do, while the list counts from 0, so acheivements[4] is "a5".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/AchievementState.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/LeaderboardService.hpp"

namespace {

using namespace Dreadkin;

class AchievementStateTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    // Asks the app each time instead of keeping a reference, because ResetInstanceForTests
    // replaces the app and its state.
    AchievementState& A() { return GameApp::GetInstance().GetGameState().Achievement(); }
};

// Each achievement: how to stand just below its threshold, the step that reaches it, and its log text.
TEST_F(AchievementStateTest, SixteenThresholds) {
    struct Case {
        int number;
        // The below step must leave the achievement incomplete. The reach step runs twice in each
        // case, so it has to work when repeated.
        std::function<void(AchievementState&)> below, reach;
        const char* log;
    };
    const Case cases[] = {
        {1, [](auto& a) { a.newWeaponsGot = 0; },
         [](auto& a) {
             a.newWeaponsGot = 1;
             a.CheckAchievemnet_NewBattleAbility();
         },
         "Achievement: NewBattleAbility!"},
        {2,
         [](auto& a) {
             a.newWeaponsGot = 4;
             a.CheckAchievemnet_WeaponHouseware();
         },
         [](auto& a) {
             // The counter is set, not raised, so the second run meets 5 again. Only the complete
             // mark can then prevent a second log line.
             a.newWeaponsGot = 5;
             a.CheckAchievemnet_WeaponHouseware();
         },
         "Achievement: Weapon Store!"},
        {3,
         [](auto& a) {
             a.sawKills = 299;
             a.CheckAchievemnet_SawKillers();
         },
         [](auto& a) {
             a.sawKills = 300;
             a.CheckAchievemnet_SawKillers();
         },
         "Achievement: SawKillers!"},
        {4,
         [](auto& a) {
             a.enemyKills = 9;
             a.CheckAchievemnet_TookAShoot();
         },
         [](auto& a) {
             a.enemyKills = 10;
             a.CheckAchievemnet_TookAShoot();
         },
         "Achievement: Took A Shoot!"},
        {5, [](auto&) {}, [](auto& a) { a.CheckAchievemnet_BraveHeart(); }, "Achievement: BraveHeart!"},
        {6,
         [](auto& a) {
             a.enemyKills = 2999;
             a.CheckAchievemnet_Killer();
         },
         [](auto& a) {
             a.enemyKills = 3000;
             a.CheckAchievemnet_Killer();
         },
         "Achievement: Killer!"},
        {7, [](auto& a) { a.CheckAchievemnet_RichMan(100000); },
         [](auto& a) { a.CheckAchievemnet_RichMan(100001); }, "Achievement: Rich Man!"},
        {8,
         [](auto& a) {
             // Both neighbours of 30 are tried because the check is for equality: 31 does not
             // unlock it either. The next case does the same around 50.
             a.CheckAchievemnet_Survivior(29);
             a.CheckAchievemnet_Survivior(31);
         },
         [](auto& a) { a.CheckAchievemnet_Survivior(30); }, "Achievement: Survivior!"},
        {9,
         [](auto& a) {
             a.CheckAchievemnet_LastSurvivior(49);
             a.CheckAchievemnet_LastSurvivior(51);
         },
         [](auto& a) { a.CheckAchievemnet_LastSurvivior(50); }, "Achievement: LastSurvivior!"},
        {10, [](auto& a) { a.CheckAchievemnet_Avatar(); }, [](auto& a) { a.GotNewAvatar(); },
         "Achievement: Avatar!"},
        {11,
         [](auto& a) {
             // GotNewAvatar raises the counter and runs the check itself, so from 3 one call
             // reaches the target of 4.
             a.newAvatarGot = 3;
             a.CheckAchievemnet_AvatarMaster();
         },
         [](auto& a) { a.GotNewAvatar(); }, "Achievement: AvatarMaster!"},
        {12,
         [](auto& a) {
             // UpgradeTenTimes works in the same way: it takes the counter from 2 to 3 and checks
             // it.
             a.upgradeTenTimes = 2;
             a.CheckAchievemnet_UpgradeMaster();
         },
         [](auto& a) { a.UpgradeTenTimes(); }, "Achievement: UpgradeMaster!"},
        {13, [](auto&) {}, [](auto& a) { a.CheckAchievemnet_Upgrade(); }, "Achievement: Upgrade!"},
        {14, [](auto&) {}, [](auto& a) { a.CheckAchievemnet_WeaponMaster(); }, "Achievement: WeaponMaster!"},
        {15,
         [](auto& a) {
             // LoseGame is called 99 times here and the reach step adds the hundredth; the check
             // is a call of its own.
             for (int i = 0; i < 99; ++i)
                 a.LoseGame();
             a.CheckAchievemnet_NeverGiveUp();
         },
         [](auto& a) {
             a.LoseGame();
             a.CheckAchievemnet_NeverGiveUp();
         },
         "Achievement: NeverGiveUp!"},
        {16,
         [](auto& a) {
             // Fills the weapon list, in which some weapons are not owned yet, so the collector
             // check has something to refuse.
             GameApp::GetInstance().GetGameState().InitWeapons();
             a.CheckAchievemnet_WeaponCollector();
         },
         [](auto& a) {
             for (const auto& w : GameApp::GetInstance().GetGameState().GetWeapons())
                 w->SetExist(WeaponExistState::Owned);
             a.CheckAchievemnet_WeaponCollector();
         },
         "Achievement: WeaponCollector!"},
    };
    for (const Case& c : cases) {
        // Counters and unlocks live in the app's game state, so each case starts a new app. The
        // captured log is cleared too, because the lines are counted below.
        GameApp::ResetInstanceForTests();
        StartGame();
        runtime->log().ClearCaptured();
        // Taken after the reset, since a reference from before it would point into the old app.
        AchievementState& a = A();
        // The info is a reference into the list, so it shows the changes that the two steps make.
        const AchievementInfo& info = a.acheivements[static_cast<std::size_t>(c.number - 1)];
        c.below(a);
        EXPECT_FALSE(info.complete) << c.number;
        c.reach(a);
        EXPECT_TRUE(info.complete) << c.number;
        EXPECT_TRUE(info.submitting) << c.number;
        EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), c.log), 1) << c.number;
        c.reach(a);
        EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), c.log), 1) << c.number << " unlocks once";
        EXPECT_EQ(info.id, "net.dreadkin.zombies.a" + std::to_string(c.number));
    }
}

TEST_F(AchievementStateTest, CountersPastTheirTargetNeverUnlock) {
    // 11 is past the target of 10, and 6 below is past 5. The checks compare for equality, so a
    // counter that jumps over its target unlocks nothing: the check must run at each step of the
    // count.
    A().enemyKills = 11;
    A().CheckAchievemnet_TookAShoot();
    A().newWeaponsGot = 6;
    A().CheckAchievemnet_WeaponHouseware();
    EXPECT_FALSE(A().acheivements[3].complete);
    EXPECT_FALSE(A().acheivements[1].complete);
}

TEST_F(AchievementStateTest, BuyingWeaponsUnlocksTheFirstFifthAndCollector) {
    GameState& s = GameApp::GetInstance().GetGameState();
    s.InitWeapons();
    // Enough cash that no purchase fails for lack of money, which would stop the test at the
    // ASSERT below.
    s.AddCash(10000000);
    for (const auto& w : s.GetWeapons())
        if (w->Exist() == WeaponExistState::Locked) w->SetExist(WeaponExistState::Unlocked);
    int bought = 0;
    for (const auto& w : s.GetWeapons()) {
        if (w->Exist() != WeaponExistState::Unlocked) continue;
        ASSERT_EQ(s.BuyWeapon(w.get(), 1), WeaponBuyStatus::Succeed);
        ++bought;
        // No check is called by hand in this test: BuyWeapon has to raise newWeaponsGot and run
        // the checks itself.
        EXPECT_EQ(A().acheivements[0].complete, bought >= 1);
        EXPECT_EQ(A().acheivements[1].complete, bought >= 5);
    }
    // The shipped configuration has 13 weapons, of which the MP5 and the Chainsaw are owned from
    // the start, leaving 11 to buy.
    EXPECT_EQ(bought, 11);
    // The collector unlocks with the last purchase, when every weapon is owned.
    EXPECT_TRUE(A().acheivements[15].complete);
}

TEST_F(AchievementStateTest, KillsOutsideABattleWithAPlayerCountNothing) {
    // StartGame has started no battle here, so the kill has no player to be counted for and both
    // counters stay at 0.
    A().KillEnemy();
    EXPECT_EQ(A().enemyKills, 0);
    EXPECT_EQ(A().sawKills, 0);
}

TEST_F(AchievementStateTest, NothingIsReportedWithoutALogin) {
    A().CheckAchievemnet_BraveHeart();
    A().SubmitScore(12);
    A().SubmitAllToGameCenter();
    // Without a login the unlock stays pending and the score stays stored, ready for a later
    // attempt.
    EXPECT_TRUE(A().acheivements[4].submitting);
    EXPECT_EQ(A().scoreInfo.score, 12);
    EXPECT_EQ(A().scoreInfo.id, "net.dreadkin.zombies.l1");
}

// The facade reaches the runtime's leaderboard service: a logged-in service that takes the reports
// clears the pending marks; one that refuses them leaves them for the next attempt.
TEST_F(AchievementStateTest, ReportsGoThroughTheLeaderboardService) {
    auto owned = std::make_unique<engine::FakeLeaderboardService>();
    // The runtime takes over ownership below, but the object stays where it is, so this reference
    // remains usable for as long as the runtime keeps the service.
    engine::FakeLeaderboardService& service = *owned;
    runtime->SetLeaderboardService(std::move(owned));
    A().CheckAchievemnet_BraveHeart();
    A().CheckAchievemnet_WeaponMaster();
    A().SubmitScore(12);

    // acceptsReports is left as it is, so this pass gets beyond the login and is then refused.
    service.loggedIn = true;
    A().SubmitAllToGameCenter();
    // The login is asked about once, then each pending achievement is sent in list order, a5
    // before a14, and the score goes last.
    EXPECT_EQ(service.record.Names(),
              (std::vector<std::string>{"IsLogin", "SubmitAchievement", "SubmitAchievement", "SubmitScore"}));
    EXPECT_EQ(service.record.calls()[1].args, (std::vector<std::string>{"net.dreadkin.zombies.a5", "100"}));
    EXPECT_EQ(service.record.calls()[2].args, (std::vector<std::string>{"net.dreadkin.zombies.a14", "100"}));
    EXPECT_EQ(service.record.calls()[3].args, (std::vector<std::string>{"net.dreadkin.zombies.l1", "12"}));
    EXPECT_TRUE(A().acheivements[4].submitting) << "refused reports stay pending";
    EXPECT_EQ(A().scoreInfo.score, 12);

    service.acceptsReports = true;
    A().SubmitAllToGameCenter();
    EXPECT_FALSE(A().acheivements[4].submitting);
    EXPECT_FALSE(A().acheivements[13].submitting);
    EXPECT_TRUE(A().acheivements[13].complete);
    // A score of 0 means that none is waiting, so the pass below sends no SubmitScore.
    EXPECT_EQ(A().scoreInfo.score, 0);

    service.record.Clear();
    A().SubmitAllToGameCenter();
    EXPECT_EQ(service.record.Names(), (std::vector<std::string>{"IsLogin"})) << "nothing left to report";
}

}  // namespace
