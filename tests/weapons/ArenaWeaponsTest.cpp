/*
 * Lets a zombie walk up to the player once per weapon and checks that the fire stick alone kills
 * it while the player survives. The waits go through a helper that steps frames until a condition
 * holds or its time runs out, so a weapon that cannot kill ends in a failed check and not in an
 * endless loop.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "BattleFixture.hpp"
#include "WeaponArenaFixture.hpp"
#include "enemies/Zombie.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;

struct Scenario {
    const char* weapon;
    bool locksOn;  // fire on release, once a target is locked
};

// The arena with one weapon in hand and the player facing east over open floor: a zombie starts 16 units
// ahead, on the reticle's line, and walks up to the player, who holds the fire stick from when it is 9
// units away until it is dead.
class ArenaWeaponsTest : public test_support::WeaponArenaFixture,
                         public ::testing::WithParamInterface<Scenario> {
protected:
    // Checks the condition before each step and once more at the end, so success on the last frame
    // still counts. At 60 frames a second, 5 s allow 300 steps.
    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i)
            StepFrames(1);
        return done();
    }
};

TEST_P(ArenaWeaponsTest, ThePlayerKillsAZombieThatWalksUpToIt) {
    const Scenario& scenario = GetParam();
    EnterWith(scenario.weapon);
    Weapon* weapon = ThePlayer().GetWeapon();
    ASSERT_EQ(weapon->Name(), scenario.weapon);
    weapon->SetBulletCount(500);
    Camera().angelH = 90.0f;
    StepFrames(1);
    auto zombie = std::make_shared<Zombie>();
    const Vec3 start = Ahead(0.7f, 16.0f) - Vec3(0, 1, 0);
    test_support::RegisterEnemy(Battle(), zombie, EnemyType::E_ZOMBIE, start);
    Battle().ModifyEnemyNum(1);
    const std::string name = zombie->Name();
    // Either sign counts as dead: the state, or the name having left the battle's map. The shared
    // pointer held by the test keeps the zombie readable after such a removal.
    auto dead = [&] { return zombie->GetState() == Enemy::DEAD_STATE || !Battle().GetEnemies().count(name); };
    ASSERT_TRUE(
        StepUntil([&] { return engine::Vector3::Distance(zombie->GetPosition(), Body()) < 9.0f; }, 5.0f));
    // Coming from 16 units away to under 9 means about 7 units walked, hence the bound of 6 below.
    const float walked = engine::Vector3::Distance(zombie->GetPosition(), start);
    HoldFire(true);
    for (int round = 0; round < 5 && !dead(); ++round) {
        if (scenario.locksOn) {
            // Death also ends the wait, so a zombie killed by an earlier shot does not fail the
            // lock check.
            ASSERT_TRUE(StepUntil([&] { return weapon->AimedTarget() || dead(); }, 3.0f)) << "a lock";
            HoldFire(false);
            StepUntil(dead, 3.0f);
            HoldFire(true);
        } else {
            StepUntil(dead, 8.0f);
        }
    }
    HoldFire(false);
    StepFrames(2);
    EXPECT_TRUE(dead()) << scenario.weapon;
    EXPECT_EQ(Battle().Killed(), 1) << scenario.weapon;
    EXPECT_GT(walked, 6.0f) << "it walked up first";
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GamePlaying);
    EXPECT_GT(ThePlayer().GetHp(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ArenaWeaponsTest,
                         ::testing::Values(Scenario{"MP5", false}, Scenario{"Gatling", false},
                                           Scenario{"Winchester 1200", false}, Scenario{"Chainsaw", false},
                                           Scenario{"RPG-7", false}, Scenario{"Laser", false},
                                           Scenario{"PGM", true}),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // Test names may not hold spaces or hyphens, so "RPG-7" becomes RPG7
                             // and "Winchester 1200" becomes Winchester1200.
                             std::string name;
                             for (const char c : std::string(info.param.weapon))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
