/*
 * Checks what the hunter has beyond the shared enemy behaviour: its scaled values, the leap with
 * its range, waiting time, flight and landing strike, the look-around, the limited flinching and a
 * death that pays no cash. The player stands at the middle of the floor and the hunter a chosen
 * distance away along x, which makes that distance the one the rules see. Instead of waiting,
 * tests write timestamps such as lastRushingTime relative to Now(). A leap begun by hand calls
 * StartJump first, which works out the throw, and then sets the jump state, which flies it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "EnemyViews.hpp"
#include "battle/DamageProperty.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "enemies/Hunter.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"

namespace {

using namespace Dreadkin;

using enemies_test::HunterProbe;
using enemies_test::HunterView;

// Counts the messages a dying enemy sends.
class MessageCounter : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    // The two messages are counted apart, so that a test can show that one was sent and the other
    // was not. The listeners capture this component and are registered on waking, before the test
    // causes a death.
    void Awake() override {
        Listen("OnLoot", [this] { ++loot; });
        Listen("OnResetSpawnTrigger", [this] { ++reset; });
    }
    int loot = 0;
    int reset = 0;
};

// Adds the hunter's placement, a forced random roll and a hit with a chosen weapon, because the
// hunter reacts differently to different weapons.
class HunterTest : public enemies_test::KindFixture {
protected:
    // A hunter `distance` units east of the player, on the player's own level, facing it.
    std::shared_ptr<HunterProbe> SpawnHunter(float distance, bool elite = false) {
        auto hunter = Spawn<HunterView>(EnemyType::E_HUNTER, {feet.x + distance, feet.y, feet.z}, elite);
        hunter->GetTransform()->LookAt(feet);
        return hunter;
    }
    // The next integer below 100 is 9 or less (a look-around) or more.
    void NextRollIs(bool low) {
        // Comparing the test with the flag covers both wishes: for true it accepts rolls 0 to 9,
        // for false 10 to 99. It fixes just the next draw, so call it directly before the code
        // that rolls.
        NextRoll([low](int roll) { return (roll <= 9) == low; });
    }
    static void Hit(Enemy& enemy, float damage, WeaponType weapon) {
        DamageProperty dp;
        dp.damage = damage;
        enemy.OnHit(dp, weapon, false);
    }
};

// Traces the scaling: an elite has 400 x 1.5 = 600 hit points, and at level 4 600 x 1.3 = 780; the
// damage goes from 20 to 22 and the landing damage from 25 to 27.5. Speed, rate and cash stay the
// same in all rows.
TEST_F(HunterTest, TakesItsRecordTheBattlesFactorsAndTheEliteHitPoints) {
    struct Case {
        bool elite;
        int level;
        float hp, damage, rushDamage;
    };
    // The shipped "Hunter" record: 400 hp, 20 damage, 25 landing damage, rate 1.2, speed 5, 80 cash.
    // Level 4: hit points x 1.3, damage x 1.1.
    const Case cases[] = {{false, 1, 400, 20, 25}, {true, 1, 600, 20, 25}, {true, 4, 780, 22, 27.5f}};
    for (const Case& c : cases) {
        // Has to come before the spawn, since the hunter takes over the factors while it is being
        // set up.
        Scene().CalculateDifficultyFactor(c.level);
        auto hunter = SpawnHunter(20, c.elite);
        const std::string what =
            std::string(c.elite ? "elite" : "plain") + " level " + std::to_string(c.level);
        EXPECT_FLOAT_EQ(hunter->HP(), c.hp) << what;
        EXPECT_FLOAT_EQ(hunter->attackDamage, c.damage) << what;
        EXPECT_FLOAT_EQ(hunter->rushingDamage, c.rushDamage) << what;
        EXPECT_FLOAT_EQ(hunter->attackFrequency, 1.2f) << what;
        EXPECT_FLOAT_EQ(hunter->runSpeed, 5.0f) << what << ": the elite runs no faster";
        EXPECT_EQ(hunter->lootCash, 80) << what;
        EXPECT_FLOAT_EQ(hunter->AttackRange(), 3.0f) << what;
        EXPECT_FLOAT_EQ(hunter->DetectionRange(), 120.0f) << what;
        // Lies so far in the past that a new hunter's first leap is not held back by the waiting
        // time.
        EXPECT_FLOAT_EQ(hunter->lastRushingTime, -99.0f) << what;
        EXPECT_EQ(hunter->RunAnimationName(), "Run") << what;
        EXPECT_FLOAT_EQ(Clip(*hunter, "Run").speed, 1.5f) << what;
        // Start and landing clips hold their last pose, while the one in the air loops, because
        // the length of the flight depends on the distance.
        EXPECT_EQ(Clip(*hunter, "JumpStart01").wrapMode, engine::WrapMode::ClampForever) << what;
        EXPECT_EQ(Clip(*hunter, "JumpIdle01").wrapMode, engine::WrapMode::Loop) << what;
        EXPECT_EQ(Clip(*hunter, "JumpEnd01").wrapMode, engine::WrapMode::ClampForever) << what;
    }
}

// Both ends of the range are excluded, and so is a wait of exactly 5.5 s. The question is asked
// without running a frame, so neither the distance nor the time drifts away from the limit under
// test.
TEST_F(HunterTest, LeapsOnlyBetweenEightAndFifteenUnitsAndFiveAndAHalfSecondsAfterItsLastLeap) {
    struct Case {
        float distance;
        float sinceLastLeap;
        bool ready;
    };
    const Case cases[] = {{7.99f, 10, false}, {8.0f, 10, false}, {8.01f, 10, true}, {14.99f, 10, true},
                          {15.0f, 10, false}, {12, 5.5f, false}, {12, 5.6f, true}};
    for (const Case& c : cases) {
        auto hunter = SpawnHunter(c.distance);
        hunter->lastRushingTime = Now() - c.sinceLastLeap;
        EXPECT_EQ(hunter->ReadyForJump(), c.ready) << c.distance << " units, " << c.sinceLastLeap << " s";
    }
}

TEST_F(HunterTest, TheChaseChoosesALookAroundOneTimeInTenElseALeapWhenReady) {
    struct Case {
        const char* what;
        float distance;
        float sinceLeap, sinceLookAround;
        bool lowRoll;
        const char* answer;  // "look", "jump" or "none"
    };
    // A roll of 0 to 9 looks around at any distance in the table; a higher one leaps, provided the
    // distance allows it. The last two rows sit exactly on the waits of 5 s and 10 s, and there
    // even a low roll at a good distance gives no special state.
    const Case cases[] = {
        {"a low roll looks around", 12, 10, 11, true, "look"},
        {"a low roll looks around even out of leaping range", 4, 10, 11, true, "look"},
        {"a high roll leaps when ready", 12, 10, 11, false, "jump"},
        {"a high roll out of range goes on chasing", 4, 10, 11, false, "none"},
        {"not 5 s after a leap", 12, 5, 11, true, "none"},
        {"not 10 s after a look-around", 12, 10, 10, true, "none"},
    };
    for (const Case& c : cases) {
        auto hunter = SpawnHunter(c.distance);
        hunter->lastRushingTime = Now() - c.sinceLeap;
        hunter->lookAroundStartTime = Now() - c.sinceLookAround;
        // Kept so that a refused attempt can be shown to leave the timestamp alone; otherwise each
        // refusal would start the 10 s wait again.
        const float lookedBefore = hunter->lookAroundStartTime;
        // Seeded last, because any other draw before the call would use up the chosen roll.
        NextRollIs(c.lowRoll);
        // The call answers with the state to enter and does not enter it; null means that the
        // chase goes on.
        EnemyState* answer = hunter->EnterSpecialState(1.0f / 60.0f);
        const std::string expected = c.answer;
        if (expected == "look") {
            EXPECT_EQ(answer, Hunter::LOOKAROUND_STATE) << c.what;
            EXPECT_FLOAT_EQ(hunter->lookAroundStartTime, Now()) << c.what;
            EXPECT_EQ(hunter->spawnCenter, hunter->GetPosition()) << c.what;
        } else if (expected == "jump") {
            EXPECT_EQ(answer, Hunter::JUMP_STATE) << c.what;
            // Stamping the leap here is what starts the wait for the next one.
            EXPECT_FLOAT_EQ(hunter->lastRushingTime, Now()) << c.what;
        } else {
            EXPECT_EQ(answer, nullptr) << c.what;
            EXPECT_FLOAT_EQ(hunter->lookAroundStartTime, lookedBefore) << c.what;
        }
    }
}

// The throw is fixed at take-off: the horizontal speed points at the player's position at that
// moment, and the upward speed is set so that rise and fall fill the flight time. Nothing the
// player does later bends the path.
TEST_F(HunterTest, ALeapIsAThrowAtTenUnitsASecondOverWhereThePlayerStood) {
    auto hunter = SpawnHunter(12);
    hunter->StartJump();
    hunter->SetState(Hunter::JUMP_STATE);
    // 12 units at 10 per second: 1.2 s in the air, so 0.5 x 9.81 x 1.2 = 5.886 up.
    EXPECT_NEAR(hunter->speed.x, -10.0f, 1e-4f);
    EXPECT_NEAR(hunter->speed.y, 5.886f, 1e-3f);
    EXPECT_NEAR(hunter->speed.z, 0.0f, 1e-4f);
    EXPECT_TRUE(Clip(*hunter, "JumpStart01").enabled);
    EXPECT_FALSE(hunter->JumpEnded());
    EXPECT_EQ(SoundsStarted("hunter_special"), 1);

    // The player steps aside: the hunter still comes down where the player stood.
    PlacePlayer({feet.x, feet.y, feet.z + 10});
    float highest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // StepUntil asks this condition again and again while it steps, so it also serves to
            // record the highest point on the way.
            highest = std::max(highest, hunter->GetPosition().y - feet.y);
            return hunter->GetState() != Hunter::JUMP_STATE;
        },
        3.0f));
    EXPECT_EQ(hunter->GetState(), Enemy::IDLE_STATE) << "a leap ends idle";
    // The apex of the throw: 5.886^2 / (2 x 9.81) = 1.766.
    EXPECT_NEAR(highest, 1.766f, 0.1f);
    // The flight is over once it is back within 0.2 of the floor, half a unit short of the spot.
    EXPECT_NEAR(hunter->GetPosition().x, feet.x, 0.6f);
    // The player moved 10 units along z, so an unchanged z shows that the hunter did not follow
    // him.
    EXPECT_NEAR(hunter->GetPosition().z, feet.z, 1e-3f);
    EXPECT_LE(hunter->GetPosition().y, 10000.3f);
    EXPECT_GE(hunter->GetPosition().y, feet.y);
    EXPECT_TRUE(hunter->JumpEnded());
    // The flight ends at about 1.2 s; the landing clip (0.6 s) started on the way down.
    EXPECT_GT(Now() - hunter->lastRushingTime, 1.2f);
    EXPECT_LT(Now() - hunter->lastRushingTime, 1.6f);
}

// The player stays on the landing spot here. He loses the 25 of the landing strike and not 50,
// although the hunter may be near him for several frames of the landing.
TEST_F(HunterTest, TheLandingStrikesThePlayerOnce) {
    auto hunter = SpawnHunter(12);
    const float before = ThePlayer().HP();
    hunter->StartJump();
    hunter->SetState(Hunter::JUMP_STATE);
    ASSERT_TRUE(StepUntil([&] { return hunter->GetState() != Hunter::JUMP_STATE; }, 3.0f));
    EXPECT_FLOAT_EQ(ThePlayer().HP(), before - 25) << "the landing strike, once";
    EXPECT_GT(hunter->lastAttackTime, hunter->lastRushingTime) << "the strike counts as an attack";
}

// Getting hit normally forces the hit reaction, which would break off the flight in mid-air. Here
// the hit points fall from 400 to 350 and the jump state stays.
TEST_F(HunterTest, AHitDuringTheLeapLowersTheHitPointsButTheLeapGoesOn) {
    auto hunter = SpawnHunter(12);
    hunter->StartJump();
    hunter->SetState(Hunter::JUMP_STATE);
    // 20 frames are a third of a second, well inside the flight of about 1.2 s.
    StepFrames(20);
    Hit(*hunter, 50, WeaponType::RocketLauncher);
    EXPECT_FLOAT_EQ(hunter->HP(), 350);
    EXPECT_EQ(hunter->GetState(), Hunter::JUMP_STATE);
    // One more step shows that the hit reaction was not merely put off to the next frame.
    StepFrames(1);
    EXPECT_EQ(hunter->GetState(), Hunter::JUMP_STATE);
}

// The gaps of 0.2 and 0.35 s lie on either side of the 0.3 s limit. The rifle and the saw are held
// to it, while the shotgun and a hit with no gun cause a flinch even after 0.2 s. The limit
// concerns the reaction alone, never the damage.
TEST_F(HunterTest, RifleAndSawHitsMakeItFlinchAtMostEveryThreeTenthsOfASecond) {
    struct Case {
        WeaponType weapon;
        float gap;
        bool secondReacts;
    };
    const Case cases[] = {{WeaponType::AssaultRifle, 0.2f, false},
                          {WeaponType::AssaultRifle, 0.35f, true},
                          {WeaponType::Saw, 0.2f, false},
                          {WeaponType::ShotGun, 0.2f, true},
                          {WeaponType::NoGun, 0.2f, true}};
    for (const Case& c : cases) {
        auto hunter = SpawnHunter(50);
        Scene().GetEnemies().clear();  // stepped by hand only
        hunter->SetState(Enemy::CATCHING_STATE);
        Hit(*hunter, 10, c.weapon);
        EXPECT_EQ(hunter->GetState(), Enemy::GOTHIT_STATE);
        const float first = hunter->gotHitTime;
        // Put back into the chase, so that a second reaction shows as a change of state.
        hunter->SetState(Enemy::CATCHING_STATE);
        // Moves the clock on while the hunter, no longer in the table, stands still and keeps the
        // forced state.
        StepUntil([&] { return Now() - first >= c.gap; }, 1.0f);
        Hit(*hunter, 10, c.weapon);
        EXPECT_FLOAT_EQ(hunter->HP(), 380) << "every hit counts";
        EXPECT_EQ(hunter->GetState() == Enemy::GOTHIT_STATE, c.secondReacts) << static_cast<int>(c.weapon);
        // A suppressed reaction must not renew the timestamp either; otherwise steady fire would
        // push the next flinch further and further away.
        EXPECT_EQ(hunter->gotHitTime > first, c.secondReacts) << static_cast<int>(c.weapon);
    }
}

// After 2 s the distance decides: 12 lies between 8 and 15 and leads to a leap, whereas 5 is too
// near and leads back to the chase.
TEST_F(HunterTest, TheLookAroundWatchesThePlayerForTwoSecondsThenLeapsOrChases) {
    struct Case {
        float distance;
        EnemyState* next;
    };
    for (const Case& c : {Case{12, Hunter::JUMP_STATE}, Case{5, Enemy::CATCHING_STATE}}) {
        auto hunter = SpawnHunter(c.distance);
        // Without this the battle loop would step the hunter as well, and it would get two steps
        // in a frame.
        Scene().GetEnemies().clear();
        hunter->GetTransform()->LookAt(hunter->GetPosition() + engine::Vec3(0, 0, 1));  // turned away
        hunter->lookAroundStartTime = Now();
        hunter->SetState(Hunter::LOOKAROUND_STATE);
        std::vector<EnemyState*> states;
        // 150 frames are 2.5 s, a cap that ends the loop if the look-around never does.
        for (int frame = 0; frame < 150; ++frame) {
            runtime->Step(1.0f / 60.0f);
            hunter->DoLogic(1.0f / 60.0f);
            if (states.empty() || states.back() != hunter->GetState()) states.push_back(hunter->GetState());
            if (hunter->GetState() != Hunter::LOOKAROUND_STATE) break;
        }
        // Two entries mean the look-around and then its successor, with no other state in between.
        ASSERT_EQ(states.size(), 2u) << c.distance;
        EXPECT_EQ(states[1], c.next) << c.distance;
        EXPECT_NEAR(Now() - hunter->lookAroundStartTime, 2.0f, 0.02f) << c.distance;
        // It faced the player meanwhile.
        const engine::Vec3 toPlayer = engine::Vector3::Normalize(feet - hunter->GetPosition());
        EXPECT_NEAR(engine::Vector3::Angle(hunter->GetTransform()->forward(), toPlayer), 0.0f, 1.0f);
    }
}

TEST_F(HunterTest, ItsAttackLandsOnceFromSixtyPercentOfTheClip) {
    // Inside the attack range of 3, so the attack can land without any chase.
    auto hunter = SpawnHunter(2.5f);
    const float before = ThePlayer().HP();
    hunter->SetState(Enemy::ATTACK_STATE);
    ASSERT_TRUE(StepUntil([&] { return hunter->attacked; }, 1.5f));
    // "Attack01" is 0.9 s long: the hand lands at 0.54 s.
    EXPECT_NEAR(Now() - hunter->lastAttackTime, 0.54f, 0.04f);
    EXPECT_FLOAT_EQ(ThePlayer().HP(), before - 20);
    // Half a second more carries the attack past the end of its 0.9 s clip, so a second strike by
    // the same swing would show.
    StepFrames(30);
    EXPECT_FLOAT_EQ(ThePlayer().HP(), before - 20) << "once per attack";
}

// The hunter's death differs from a zombie's: cash and the number of enemies stay as they are, yet
// the kill is counted in the scene and in the achievements, and one loot message goes to its own
// object.
TEST_F(HunterTest, ItsDeathPaysNoCashButCountsLootsAndFallsToTheFloor) {
    Scene().ModifyEnemyNum(1);
    // Starts 3 units above the player's level, so that the fall of the corpse can be seen.
    auto hunter = Spawn<HunterView>(EnemyType::E_HUNTER, {feet.x + 30, feet.y + 3, feet.z});
    auto* messages = hunter->EnemyObject()->AddComponent<MessageCounter>();
    engine::Object* spawnPoint = runtime->CreateObject("SpawnPoint");
    // A second counter stands in the place of the spawn point, to show that this death sends it no
    // reset message.
    hunter->SetSpawn(spawnPoint->AddComponent<MessageCounter>());
    GameState& progress = GameApp::GetInstance().GetGameState();
    const int cash = progress.GetCash();
    const int kills = progress.Achievement().enemyKills;
    Hit(*hunter, 1000, WeaponType::Sniper);
    StepFrames(1);
    ASSERT_EQ(hunter->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(Scene().Killed(), 1);
    EXPECT_EQ(Scene().EnemyNum(), 1) << "the hunter's death leaves the enemy count alone";
    EXPECT_EQ(progress.GetCash(), cash);
    EXPECT_EQ(progress.Achievement().enemyKills, kills + 1);
    EXPECT_EQ(messages->loot, 1);
    EXPECT_EQ(spawnPoint->GetComponent<MessageCounter>()->reset, 0);
    EXPECT_EQ(hunter->EnemyObject()->layer(), 18);
    EXPECT_TRUE(Clip(*hunter, "Death01").enabled);
    EXPECT_EQ(Clip(*hunter, "Death01").wrapMode, engine::WrapMode::ClampForever);
    // The corpse drops at ten times gravity.
    StepFrames(30);
    // At ten times gravity 3 units take about 0.25 s, well within the 30 frames; at plain gravity
    // the corpse would have dropped about 1.2 units in that time.
    EXPECT_NEAR(hunter->GetPosition().y, feet.y, 0.05f);
    EXPECT_TRUE(hunter->EnemyObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Scene().GetEnemies().empty(); }, 3.0f));
    EXPECT_FALSE(hunter->EnemyObject()->activeSelf());
    // Removing the corpse from the battle must not send the loot message a second time.
    EXPECT_EQ(messages->loot, 1);
}

TEST_F(HunterTest, ABareModelIsLoggedAndStillSteps) {
    // Empties the captured log, so that the messages found below come from this hunter's set-up.
    runtime->log().ClearCaptured();
    auto hunter = InitBare<Hunter>(EnemyType::E_HUNTER);
    EXPECT_TRUE(LogContains(hunter->Name() +
                            ": no character controller to move with, the enemy carries on without it"));
    EXPECT_TRUE(
        LogContains(hunter->Name() +
                    ": no hand child \"gongjipengzhuang\" with a collider, the enemy carries on without it"));
    // Called before the jump state is run, so the flight has a throw to follow even though there
    // is no controller to move with.
    hunter->StartJump();
    // Each of the four states runs for 30 frames without controller, hands, clips or sounds; the
    // lethal hit afterwards shows that the hunter can still die.
    EXPECT_TRUE(StepsThroughAndDies(
        *hunter, {Hunter::JUMP_STATE, Hunter::LOOKAROUND_STATE, Enemy::CATCHING_STATE, Enemy::ATTACK_STATE}));
}

}  // namespace
