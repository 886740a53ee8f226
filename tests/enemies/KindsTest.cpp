/*
 * Checks what sets the enemy kinds apart: their configured numbers and run clips, how each one
 * attacks, and how moving character controllers push bodies. Each test starts a battle in SetUp,
 * spawns enemies through the fixture, then calls a method directly or steps the engine until a
 * condition holds, and reads back objects, sounds, log lines and velocities. The cases of one test
 * share a runtime and scene, so several loops empty the enemy map and switch off the old enemy
 * before the next case. Random choices are made predictable by seeding, and timings are compared
 * within a few frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "BattleFixture.hpp"
#include "battle/DamageProperty.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Boomer.hpp"
#include "enemies/ControllerHitScript.hpp"
#include "enemies/CopBombScript.hpp"
#include "enemies/FatZombieControllerHitScript.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Nurse.hpp"
#include "enemies/Swat.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Runtime.hpp"
#include "engine/Time.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

using namespace Dreadkin;
using test_support::EnemyProbe;

class KindsTest : public test_support::BattleFixture {
protected:
    // gtest calls only the most derived SetUp, so the base version is called by hand, and before
    // the battle is started.
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
    }
    // Returns the probe type instead of the plain Enemy, so that tests can read fields such as
    // attacked and lastAttackTime. The shared pointer keeps the enemy alive after a test empties
    // the scene's enemy map.
    template <class Kind>
    std::shared_ptr<EnemyProbe<Kind>> SpawnKind(EnemyType type, const engine::Vec3& at, bool elite = false) {
        auto enemy = Spawn<Kind>(type, at, elite);
        return enemy;
    }
    // Leaves out objects that are switched off, or whose destruction is requested while the
    // runtime still lists them. The pointers are raw, so a test that steps on until an object is
    // gone must hold it in a Handle instead.
    std::vector<engine::Object*> Live(const std::string& name) const {
        std::vector<engine::Object*> found;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested() && o->activeInHierarchy()) found.push_back(o);
        return found;
    }
    // Dereferences the component and the looked-up state without a check: the enemy must have an
    // Animation with a clip of exactly this name.
    static engine::AnimationState& Clip(Enemy& enemy, const std::string& name) {
        return *(*enemy.EnemyObject()->GetComponent<engine::Animation>())[name];
    }
};

// States are plain values that can be handed to a foreign kind. One logic step must replace such a
// state with idle and log it under the enemy's own name.
TEST_F(KindsTest, AnotherKindsStateSendsAnEnemyBackToIdleWithALogLine) {
    auto zombie = SpawnKind<Zombie>(EnemyType::E_ZOMBIE, {0, 10000.1f, 5});
    zombie->SetState(Hunter::JUMP_STATE);
    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(zombie->GetState(), Enemy::IDLE_STATE);
    EXPECT_TRUE(LogContains(zombie->Name() + ": not a state of this kind, back to idle"));
}

TEST_F(KindsTest, TheZombieRunsTheClipOfItsRoll) {
    // The index is the roll: 0 to 6 give Run, and 7, 8 and 9 give one Forward clip each, so Run
    // comes up in 70 percent of spawns.
    const char* expected[10] = {"Run", "Run", "Run",       "Run",       "Run",
                                "Run", "Run", "Forward01", "Forward02", "Forward03"};
    std::set<int> seen;
    // Tries seeds until all ten rolls have come up. The cap at 500 turns an endless search into a
    // failed size check after the loop.
    for (std::uint32_t seed = 1; seen.size() < 10 && seed < 500; ++seed) {
        runtime->random().Seed(seed);
        const int roll = engine::Random::Range(0, 10);
        // Seeding again with the same number rewinds the generator, so the zombie draws the roll
        // just seen here. This holds only while the run clip is the first thing a spawn draws; an
        // earlier draw would spoil the prediction.
        runtime->random().Seed(seed);
        auto zombie = SpawnKind<Zombie>(EnemyType::E_ZOMBIE, {0, kFloor, 0});
        EXPECT_EQ(zombie->RunAnimationName(), expected[roll]) << "roll " << roll;
        EXPECT_FLOAT_EQ(Clip(*zombie, expected[roll]).speed, 1.25f) << "roll " << roll;
        seen.insert(roll);
        // The next zombie spawns at the same spot, so this one leaves both the enemy map and the
        // active objects first.
        Scene().GetEnemies().clear();
        zombie->EnemyObject()->SetActiveRecursively(false);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(KindsTest, TheNurseRunsHalfTheTimeAndKeepsTheClipsSpeed) {
    struct Case {
        int lowest, highest;
        const char* clip;
    };
    // The bands cover 0 to 99 without gap or overlap, so a roll matches exactly one row; 60, for
    // example, belongs to Forward01.
    const Case cases[] = {{0, 49, "Run"}, {50, 74, "Forward01"}, {75, 99, "Forward02"}};
    // Compares pointers, not text. That is enough here, because the pointers inserted all come
    // from the one table above, one for each band.
    std::set<const char*> seen;
    for (std::uint32_t seed = 1; seen.size() < 3 && seed < 500; ++seed) {
        runtime->random().Seed(seed);
        const int roll = engine::Random::Range(0, 100);
        runtime->random().Seed(seed);
        auto nurse = SpawnKind<Nurse>(EnemyType::E_NURSE, {0, kFloor, 0});
        for (const Case& c : cases) {
            if (roll < c.lowest || roll > c.highest) continue;
            EXPECT_EQ(nurse->RunAnimationName(), c.clip) << "roll " << roll;
            EXPECT_FLOAT_EQ(Clip(*nurse, c.clip).speed, 1.0f);
            seen.insert(c.clip);
        }
        Scene().GetEnemies().clear();
        nurse->EnemyObject()->SetActiveRecursively(false);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// Hit points and damage are the record times the level's factor times the kind's elite multiplier.
// The elite zombie at level 4 has 100 x 1.3 x 3 = 390 hit points and 8 x 1.1 x 2 = 17.6 damage.
// Elite speed differs by kind, from 3 to 5 for the zombie but unchanged for the boomer. Neither
// level nor elite changes range, frequency or cash.
TEST_F(KindsTest, KindsTakeTheirConfigurationTheBattlesFactorsAndTheEliteMultipliers) {
    struct Case {
        EnemyType type;
        bool elite;
        int level;
        float hp, damage, speed, range, frequency;
        int cash;
    };
    // The shipped records: Zombie 100 hp, 8 damage, speed 3, rate 1.5, 15 cash; Nurse 120, 10, 3.5, 2, 20;
    // Swat 300, 15, 3.5, 1.5, 50; Boomer 150, 40, 2.5, 3, 30. Level 4: hit points x 1.3, damage x 1.1.
    const Case cases[] = {
        {EnemyType::E_ZOMBIE, false, 1, 100, 8, 3, 1.5f, 1.5f, 15},
        {EnemyType::E_ZOMBIE, true, 1, 300, 16, 5, 1.5f, 1.5f, 15},
        {EnemyType::E_ZOMBIE, true, 4, 390, 17.6f, 5, 1.5f, 1.5f, 15},
        {EnemyType::E_NURSE, false, 1, 120, 10, 3.5f, 10, 2, 20},
        {EnemyType::E_NURSE, true, 1, 240, 30, 5, 10, 2, 20},
        {EnemyType::E_SWAT, false, 4, 390, 16.5f, 3.5f, 14, 1.5f, 50},
        {EnemyType::E_SWAT, true, 1, 450, 22.5f, 5.5f, 14, 1.5f, 50},
        {EnemyType::E_BOOMER, false, 1, 150, 40, 2.5f, 1.5f, 3, 30},
        {EnemyType::E_BOOMER, true, 1, 300, 60, 2.5f, 1.5f, 3, 30},
    };
    for (const Case& c : cases) {
        // Must come before the spawn: the enemy's numbers are read straight after it, with no step
        // in between that could bring in a later factor.
        Scene().CalculateDifficultyFactor(c.level);
        std::shared_ptr<Enemy> enemy;
        float damage = 0, speed = 0, frequency = 0;
        int cash = 0;
        // Generic because every kind has its own probe type. The fields are copied out while that
        // type is known, and the enemy is then kept as a base pointer for the common checks below.
        auto read = [&](auto probe) {
            damage = probe->attackDamage;
            speed = probe->runSpeed;
            frequency = probe->attackFrequency;
            cash = probe->lootCash;
            enemy = probe;
        };
        switch (c.type) {
            case EnemyType::E_ZOMBIE:
                read(SpawnKind<Zombie>(c.type, {0, kFloor, 0}, c.elite));
                break;
            case EnemyType::E_NURSE:
                read(SpawnKind<Nurse>(c.type, {0, kFloor, 0}, c.elite));
                break;
            case EnemyType::E_SWAT:
                read(SpawnKind<Swat>(c.type, {0, kFloor, 0}, c.elite));
                break;
            // Stands for the boomer, the one kind in the table without a case of its own. A row
            // for a further kind needs its own case, or a Boomer would be spawned for it.
            default:
                read(SpawnKind<Boomer>(c.type, {0, kFloor, 0}, c.elite));
                break;
        }
        const std::string what =
            enemy->Name() + (c.elite ? " elite" : "") + " level " + std::to_string(c.level);
        EXPECT_FLOAT_EQ(enemy->HP(), c.hp) << what;
        EXPECT_FLOAT_EQ(damage, c.damage) << what;
        EXPECT_FLOAT_EQ(speed, c.speed) << what;
        EXPECT_FLOAT_EQ(enemy->AttackRange(), c.range) << what;
        EXPECT_FLOAT_EQ(frequency, c.frequency) << what;
        EXPECT_EQ(cash, c.cash) << what;
    }
}

// No seed is needed: the zombie, the Swat and the boomer are expected to have fixed clips. The
// nurse's clip name is left open, so her speed is read from whichever clip she reports. The
// boomer's clip stays at 1.0, in line with its elite run speed, which does not rise either.
TEST_F(KindsTest, EliteRunClips) {
    auto zombie = SpawnKind<Zombie>(EnemyType::E_ZOMBIE, {0, kFloor, 0}, true);
    EXPECT_EQ(zombie->RunAnimationName(), "Forward02");
    EXPECT_FLOAT_EQ(Clip(*zombie, "Forward02").speed, 1.5f);
    auto nurse = SpawnKind<Nurse>(EnemyType::E_NURSE, {5, kFloor, 0}, true);
    EXPECT_FLOAT_EQ(Clip(*nurse, nurse->RunAnimationName()).speed, 1.2f);
    auto swat = SpawnKind<Swat>(EnemyType::E_SWAT, {10, kFloor, 0}, true);
    EXPECT_EQ(swat->RunAnimationName(), "Run");
    EXPECT_FLOAT_EQ(Clip(*swat, "Run").speed, 1.2f);
    auto boomer = SpawnKind<Boomer>(EnemyType::E_BOOMER, {15, kFloor, 0}, true);
    EXPECT_EQ(boomer->RunAnimationName(), "Run");
    EXPECT_FLOAT_EQ(Clip(*boomer, "Run").speed, 1.0f);
}

TEST_F(KindsTest, TheZombiesHandLandsOnceFromFortyPercentOfItsAttack) {
    struct Case {
        const char* what;
        float playerZ;  // the zombie faces +z
        bool lands;
    };
    // Both players stand 1.2 units away, inside the zombie's range of 1.5, so only the side they
    // stand on decides whether the hand lands.
    for (const Case& c : {Case{"in front", 1.2f, true}, Case{"behind", -1.2f, false}}) {
        auto zombie = SpawnKind<Zombie>(EnemyType::E_ZOMBIE, {0, kFloor, 0});
        PlacePlayer({0, kFloor, c.playerZ});
        zombie->SetState(Enemy::ATTACK_STATE);
        // Calling DoLogic directly does not advance the engine's clock, so the attack's start time
        // can be compared with this value exactly.
        const float start = engine::Time::Now();
        zombie->DoLogic(1.0f / 60.0f);  // the attack starts
        EXPECT_FLOAT_EQ(zombie->lastAttackTime, start);
        // Stops about one frame short of 0.4 s, which is 40 percent of a clip of one second.
        EXPECT_FALSE(StepUntil([&] { return zombie->attacked; }, 0.38f)) << c.what << ": not before 40 %";
        // Together with the 0.38 s above this watches 0.98 s, nearly the whole clip, so for the
        // player behind it shows that the hand does not land late either.
        EXPECT_EQ(StepUntil([&] { return zombie->attacked; }, 0.6f), c.lands) << c.what;
        if (c.lands) {
            EXPECT_NEAR(engine::Time::Now() - start, 0.4f, 0.04f) << c.what;
        }
        Scene().GetEnemies().clear();
        zombie->EnemyObject()->SetActiveRecursively(false);
    }
}

// The waiting time belongs to the zombies as a group: with two of them in the scene, one sound is
// expected for each interval, not one for each zombie.
TEST_F(KindsTest, ZombiesShoutTogetherAtMostOnceEveryEightSeconds) {
    StepFrames(180);  // past the shout clip's length since the start, which the sound player waits for
    auto first = SpawnKind<Zombie>(EnemyType::E_ZOMBIE, {0, kFloor, 0});
    auto second = SpawnKind<Zombie>(EnemyType::E_ZOMBIE, {5, kFloor, 0});
    // Far outside the attack range, so that no attack comes into play while the frames are
    // counted.
    PlacePlayer({0, kFloor, 100});
    StepFrames(1);
    EXPECT_EQ(SoundsStarted("zombie_shout"), 1) << "the re-armed slot lets the first to step shout";
    // At 60 frames a second, 470 frames after the first shout are 7.83 s, still too early. The 20
    // frames that follow make it 8.17 s, and the second shout is due.
    StepFrames(60 * 8 - 10);
    EXPECT_EQ(SoundsStarted("zombie_shout"), 1);
    StepFrames(20);
    EXPECT_EQ(SoundsStarted("zombie_shout"), 2);
}

TEST_F(KindsTest, TheNurseSpitsAlongABallisticArcAtThePlayer) {
    auto nurse = SpawnKind<Nurse>(EnemyType::E_NURSE, {0, kFloor, 0});
    PlacePlayer({10, kFloor, 0});
    // Called directly, with no step afterwards, so the spit is still at its starting point when
    // its position and speed are checked.
    nurse->OnAttack();
    std::vector<engine::Object*> spits = Live("NurseSalivaProjectile");
    ASSERT_EQ(spits.size(), 1u);
    auto* spit = spits[0]->GetComponent<ProjectileScript>();
    // d = 10, t = 10 / 12 = 0.8333 s: horizontal 12, vertical (0.5 x 9.81 x 0.8333^2 - 1) / 0.8333 = 2.8875.
    EXPECT_NEAR(spit->speed.x, 12.0f, 1e-4f);
    // The minus 1 in the formula is there because the spit starts one unit above the player's
    // feet. On arrival its height is 1 + 2.8875 x 0.8333 - 0.5 x 9.81 x 0.8333^2 = 0.
    EXPECT_NEAR(spit->speed.y, 2.8875f, 1e-3f);
    EXPECT_NEAR(spit->speed.z, 0.0f, 1e-4f);
    // The direction is not normalised: it carries the full speed vector.
    EXPECT_EQ(spit->dir, spit->speed);
    EXPECT_FLOAT_EQ(spit->explodeRadius, 2.0f);
    EXPECT_FLOAT_EQ(spit->hitForce, 0.0f);
    EXPECT_FLOAT_EQ(spit->damage, 10.0f);
    EXPECT_EQ(spit->GunType(), WeaponType::NurseSaliva);
    EXPECT_NEAR(spits[0]->transform().position().y, kFloor + 1.0f, 1e-3f);
    // The spit's forward axis points against its flight, hence the minus sign.
    EXPECT_NEAR(engine::Vector3::Angle(spits[0]->transform().forward(), -spit->speed), 0.0f, 0.1f);
    EXPECT_EQ(Live("SalivaExplosion").size(), 1u) << "the burst at the mouth";
    EXPECT_FLOAT_EQ(nurse->lastAttackTime, engine::Time::Now());

    // It comes down at the player's feet: splash and floor stain there, just above the floor.
    PlacePlayer({10, kFloor, 30});  // out of the way, so that the floor stops it
    // The flight takes about 0.83 s, so 1.5 s leaves room for the landing. The splash is
    // recognised by its object name, which differs from the projectile's.
    ASSERT_TRUE(StepUntil([&] { return Live("NurseSaliva").size() == 1; }, 1.5f));
    const engine::Vec3 stain = Live("NurseSaliva")[0]->transform().position();
    EXPECT_NEAR(stain.x, 10.0f, 0.5f);
    EXPECT_NEAR(stain.y, kFloor + 0.1f, 1e-3f);
    EXPECT_TRUE(Live("NurseSalivaProjectile").empty());
}

TEST_F(KindsTest, TheNurseAttacksOnlyWithinTenUnitsAndTwoInHeight) {
    struct Case {
        float distance, height;
        bool attacks;
    };
    // Both limits are exclusive: exactly 10 away or exactly 2 up is refused. The height counts in
    // both directions, so a player 2 below is refused as well, although only 5 away.
    const Case cases[] = {{9, 0, true},    {9.9f, 0, true}, {10, 0, false},
                          {9, 1.9f, true}, {9, 2, false},   {5, -2, false}};
    auto nurse = SpawnKind<Nurse>(EnemyType::E_NURSE, {0, kFloor, 0});
    for (const Case& c : cases) {
        // The distance is in 3D: the player stands `distance` away along a slope of `height`.
        const float across = std::sqrt(c.distance * c.distance - c.height * c.height);
        // For 9 away and 2 up, across is sqrt(81 - 4) = 8.77. The distance stays 9, so it is the
        // height alone that rules the attack out.
        PlacePlayer({across, kFloor + c.height, 0});
        EXPECT_EQ(nurse->CouldEnterAttackState(), c.attacks) << c.distance << " away, " << c.height << " up";
    }
}

TEST_F(KindsTest, TheSwatThrowsItsBombAtSixtyPercentOfItsAttack) {
    auto swat = SpawnKind<Swat>(EnemyType::E_SWAT, {0, kFloor, 0});
    PlacePlayer({0, kFloor, 10});
    EXPECT_TRUE(swat->CouldEnterAttackState());
    swat->SetState(Enemy::ATTACK_STATE);
    const float start = engine::Time::Now();
    swat->DoLogic(1.0f / 60.0f);
    ASSERT_TRUE(StepUntil([&] { return !Live("CopBomb").empty(); }, 1.5f));
    EXPECT_NEAR(engine::Time::Now() - start, 0.72f, 0.04f) << "60 % of its 1.2 s clip";
    engine::Object* bomb = Live("CopBomb")[0];
    EXPECT_FLOAT_EQ(bomb->GetComponent<CopBombScript>()->damage, 15.0f);
    // One more second goes past the end of the 1.2 s clip, so a second throw in the same attack
    // would show up. The raw bomb pointer stays usable because the fuse runs for 4 s.
    StepFrames(60);
    EXPECT_EQ(Live("CopBomb").size(), 1u) << "one bomb per attack";
    EXPECT_GT(bomb->transform().position().z, 1.0f) << "thrown toward the player";
}

TEST_F(KindsTest, TheSwatsBombHurtsAStandingPlayerFromEveryDistanceItAttacksFrom) {
    // It attacks from under 14 units.
    for (float distance : {4.0f, 8.0f, 12.0f, 13.9f}) {
        auto swat = SpawnKind<Swat>(EnemyType::E_SWAT, {0, kFloor, 0});
        PlacePlayer({0, kFloor, distance});
        Player& player = *Scene().GetPlayer();
        // Hit points are filled up before every throw, so damage from the previous distance cannot
        // pass for damage from this one.
        player.GetFullyHealed();
        const float full = player.GetHp();
        ASSERT_TRUE(swat->CouldEnterAttackState()) << distance;
        swat->SetState(Enemy::ATTACK_STATE);
        ASSERT_TRUE(StepUntil([&] { return !Live("CopBomb").empty(); }, 1.5f)) << distance;
        // One throw: the SWAT stands by while its bomb flies.
        Scene().GetEnemies().erase(swat->Name());
        // A handle turns false once its object is destroyed, which makes the explosion something
        // the next line can wait for. A raw pointer would dangle at that moment.
        engine::Handle<engine::Object> bomb(Live("CopBomb")[0]);
        ASSERT_TRUE(StepUntil([&] { return !bomb; }, 4.5f)) << distance;
        EXPECT_LT(player.GetHp(), full) << "the bomb thrown from " << distance << " units";
        // The Swat has already left the enemy map, so only its object remains to be switched off
        // before the next one spawns at the same place.
        swat->EnemyObject()->SetActiveRecursively(false);
    }
}

// The blast ray logs the name of what it meets, and that line tells a blocked blast from an open
// one. The player at exactly 5 units gives no line at all, so the radius is exclusive and is
// tested before the ray.
TEST_F(KindsTest, ABombExplodesStrictlyAfterItsFuseAndAWallBlocksItsBlast) {
    struct Case {
        const char* what;
        float distance;  // from the resting bomb to the player's model, along x
        bool wall;
        const char* logged;  // the object the blast ray met, or nothing
    };
    const Case cases[] = {
        {"behind a wall", 3, true, "Blast Wall"},
        {"in the open within the radius", 4.9f, false, "Player"},
        {"exactly at the radius", 5, false, nullptr},
    };
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    for (const Case& c : cases) {
        // Without this, the names logged in the previous case would be counted again in this one.
        runtime->log().ClearCaptured();
        // The wall stands at x 1.5, between the bomb at 0 and the player at 3.
        engine::Object* wall = c.wall ? AddWall("Blast Wall", {1.5f, kFloor + 2, 0}, {0.5f, 4, 4}) : nullptr;
        PlacePlayer({c.distance, kFloor, 0});
        engine::Object* bomb =
            engine::Object::Instantiate(rc->copBomb, {0, kFloor + 0.5f, 0}, engine::Quaternion::Identity);
        engine::Handle<engine::Object> handle(bomb);
        const float made = engine::Time::Now();
        // The bomb drops to the floor; the player stands level with where it lies, at the distance.
        ASSERT_TRUE(StepUntil([&] { return engine::Time::Now() - made > 3.5f; }, 3.6f)) << c.what;
        // After 3.5 s the bomb has come to rest and about half a second of fuse is left, enough to
        // place the player relative to where it really lies.
        const engine::Vec3 lies = bomb->transform().position();
        PlayerModel().transform().SetPosition(lies + engine::Vec3{c.distance, 0, 0});
        // Compared exactly on purpose: for the case at the radius, a distance a hair below 5 would
        // count as inside.
        ASSERT_EQ(engine::Vector3::Magnitude(PlayerModel().transform().position() - lies), c.distance)
            << c.what;
        engine::Vec3 last = lies;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Updated only while the bomb exists, so after the wait it holds the position from
                // the last step before the explosion.
                if (handle) last = handle->transform().position();
                return !handle;
            },
            0.7f))
            << c.what;
        EXPECT_EQ(last, lies) << c.what << ": the bomb lay still";
        EXPECT_GT(engine::Time::Now() - made, 4.0f) << c.what;
        // The upper bound is three frames past the fuse, so the bomb has to go off almost as soon
        // as 4 s are exceeded.
        EXPECT_LT(engine::Time::Now() - made, 4.05f) << c.what;
        const auto blasts = Live("RocketExplosion");
        ASSERT_EQ(blasts.size(), 1u) << c.what;
        EXPECT_EQ(blasts.front()->transform().localScale(), engine::Vec3(5, 5, 5))
            << c.what << ": drawn at its template's size";
        // A null name has to become an empty list, because a std::string must not be built from a
        // null pointer.
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
        std::vector<std::string> named;
        for (const std::string& line : LogLines())
            if (line == "Blast Wall" || line == "Player") named.push_back(line);
        EXPECT_EQ(named, expected) << c.what;
        if (wall) engine::Object::Destroy(wall);
        // Gives the requested destruction of the wall a step to take effect before the next case
        // builds its scene.
        StepFrames(1);
    }
}

// 300 frames are 5 s, one second more than the fuse. The bomb must outlast them, since without a
// scene there is no player to measure a distance to.
TEST_F(KindsTest, WithoutABattleABombWaits) {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    engine::Handle<engine::Object> bomb(
        engine::Object::Instantiate(rc->copBomb, {0, kFloor + 0.5f, 0}, engine::Quaternion::Identity));
    GameApp::GetInstance().ClearScene();
    StepFrames(300);
    EXPECT_TRUE(bomb);
}

TEST_F(KindsTest, TheBoomerStandsPlaysItsFuseAndBlowsItselfUp) {
    auto boomer = SpawnKind<Boomer>(EnemyType::E_BOOMER, {0, kFloor, 0});
    const std::string name = boomer->Name();
    // 1.4 units is just inside the boomer's range of 1.5, so a single frame takes it from the
    // approach to the fuse.
    PlacePlayer({0, kFloor, 1.4f});
    boomer->SetState(Enemy::CATCHING_STATE);
    StepFrames(1);
    ASSERT_EQ(boomer->GetState(), Boomer::EXPLODE_STATE);
    EXPECT_TRUE(boomer->EnemyObject()->GetComponent<engine::Animation>()->IsPlaying("Attack01"));
    const engine::Vec3 standing = boomer->GetPosition();
    const float start = engine::Time::Now();
    // Waits for the boomer to leave the enemy map. The local shared pointer keeps it alive, so its
    // state and position can still be read afterwards.
    ASSERT_TRUE(StepUntil([&] { return Scene().GetEnemyByID(name) == nullptr; }, 2.0f));
    EXPECT_NEAR(engine::Time::Now() - start, 1.5f, 0.05f) << "the clip's 1.5 s, then one more step";
    EXPECT_NEAR(engine::Vector3::Distance(boomer->GetPosition(), standing), 0.0f, 0.05f) << "it stood still";
    EXPECT_EQ(boomer->GetState(), Enemy::DEAD_STATE);
    EXPECT_FALSE(boomer->EnemyObject()->activeSelf());
    EXPECT_EQ(Live("BoomerExplosion").size(), 1u);
    EXPECT_EQ(Live("Boomer_DeadHead").size(), 1u);
    // Blowing itself up counts as a kill, although no weapon hit it.
    EXPECT_EQ(Scene().Killed(), 1);
}

TEST_F(KindsTest, AHitDuringTheFuseSendsTheBoomerBackToTheApproach) {
    auto boomer = SpawnKind<Boomer>(EnemyType::E_BOOMER, {0, kFloor, 0});
    PlacePlayer({0, kFloor, 1.4f});
    boomer->SetState(Enemy::CATCHING_STATE);
    // 30 frames are half a second, well inside the 1.5 s fuse. The hit of 10 that follows leaves
    // the boomer 140 of its 150 hit points, so it is interrupted and not killed.
    StepFrames(30);
    ASSERT_EQ(boomer->GetState(), Boomer::EXPLODE_STATE);
    DamageProperty dp;
    dp.damage = 10;
    boomer->OnHit(dp, WeaponType::AssaultRifle, false);
    EXPECT_EQ(boomer->GetState(), Enemy::GOTHIT_STATE);
    ASSERT_TRUE(StepUntil([&] { return boomer->GetState() == Boomer::EXPLODE_STATE; }, 2.0f));
    // Had the clip gone on from where the hit broke it off, its time would be near 0.5 s here.
    EXPECT_LT(Clip(*boomer, "Attack01").time, 0.05f) << "the fuse starts again";
    EXPECT_NE(Scene().GetEnemyByID(boomer->Name()), nullptr);
}

TEST_F(KindsTest, AnEliteBoomerKilledByAWeaponStillExplodes) {
    auto boomer = SpawnKind<Boomer>(EnemyType::E_BOOMER, {0, kFloor, 0}, true);
    // At 50 units the fuse cannot be what sets off the explosion. The damage of 1000 far exceeds
    // the elite's 300 hit points, so only the death is left as the cause.
    PlacePlayer({0, kFloor, 50});
    DamageProperty dp;
    dp.damage = 1000;
    boomer->OnHit(dp, WeaponType::AssaultRifle, false);
    boomer->DoLogic(1.0f / 60.0f);
    EXPECT_TRUE(boomer->criticalAttacked);
    EXPECT_EQ(Scene().GetEnemyByID(boomer->Name()), nullptr);
    EXPECT_EQ(Live("BoomerExplosion").size(), 1u);
}

}  // namespace

namespace {

using namespace Dreadkin;

// Sets up a bare character controller that the tests drive into bodies with Move. Each test adds
// the hit script it is about, and the player stands 60 units away, out of the path.
class PushTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        PlacePlayer({0, kFloor, 60});
        mover = runtime->CreateObject("Mover");
        // On the player's layer, which meets the enemies and the scene objects.
        mover->SetLayer(8);
        mover->transform().SetPosition({0, kFloor + 0.05f, 0});
        controller = mover->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(2.0f);
        // Half the height of 2, so the capsule's lower end lies at the object's own position.
        controller->SetCenter({0, 1, 0});
    }
    engine::Object* mover = nullptr;
    engine::CharacterController* controller = nullptr;
};

// The mover runs along x, yet the enemy's expected velocity of 2 lies on z. The push needs a
// zombie or a nurse, an entry in the enemy map and a running battle; each of the last three cases
// takes one of these away.
TEST_F(PushTest, TheControllerShovesZombiesAndNursesWithXAndZExchanged) {
    mover->AddComponent<ControllerHitScript>();
    struct Case {
        EnemyType type;
        bool registered;
        bool battle;
        engine::Vec3 velocity;
    };
    const Case cases[] = {
        {EnemyType::E_ZOMBIE, true, true, {0, 0, 2}},  {EnemyType::E_NURSE, true, true, {0, 0, 2}},
        {EnemyType::E_BOOMER, true, true, {0, 0, 0}},  {EnemyType::E_ZOMBIE, false, true, {0, 0, 0}},
        {EnemyType::E_ZOMBIE, true, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Move carried the mover along x in the previous case, so every case starts by putting it
        // back.
        mover->transform().SetPosition({0, kFloor + 0.05f, 0});
        std::shared_ptr<Enemy> enemy;
        if (c.type == EnemyType::E_NURSE)
            enemy = Spawn<Nurse>(c.type, {2, kFloor, 0});
        else if (c.type == EnemyType::E_BOOMER)
            enemy = Spawn<Boomer>(c.type, {2.2f, kFloor, 0});
        else
            enemy = Spawn<Zombie>(c.type, {2, kFloor, 0});
        // The enemy's body stays in the world and can still be run into; only the scene no longer
        // knows it.
        if (!c.registered) Scene().GetEnemies().clear();
        auto* body = enemy->EnemyObject()->GetComponent<engine::Rigidbody>();
        // Starts from rest, so that whatever velocity is read after the move came from the push.
        body->SetVelocity({0, 0, 0});
        if (!c.battle) GameApp::GetInstance().ClearScene();
        controller->Move({3, 0, 0});
        EXPECT_EQ(body->velocity(), c.velocity)
            << static_cast<int>(c.type) << " " << c.registered << c.battle;
        // Leaves before the clean-up below, which needs the scene that this case has cleared. A
        // case without a battle therefore has to stay last in the table.
        if (!c.battle) return;  // the last case
        Scene().GetEnemies().clear();
        enemy->EnemyObject()->SetActiveRecursively(false);
    }
}

TEST_F(PushTest, TheHeavyControllerThrowsSceneObjectsAside) {
    mover->AddComponent<FatZombieControllerHitScript>();
    struct Case {
        int layer;
        bool kinematic;
        engine::Vec3 velocity;
    };
    // Layer 13 is thrown and layer 11 is left alone. The kinematic flag makes no difference to the
    // velocity set, and here the push keeps its axis: a move along x gives a speed along x.
    const Case cases[] = {{13, false, {20, 0, 0}}, {13, true, {20, 0, 0}}, {11, false, {0, 0, 0}}};
    float z = 0;
    for (const Case& c : cases) {
        mover->transform().SetPosition({0, kFloor + 0.05f, z});
        engine::Object* crate = runtime->CreateObject("Crate");
        crate->SetLayer(c.layer);
        crate->transform().SetPosition({1.5f, kFloor + 0.5f, z});
        crate->AddComponent<engine::BoxCollider>();
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(c.kinematic);
        controller->Move({2, 0, 0});
        EXPECT_EQ(body->velocity(), c.velocity) << c.layer << " " << c.kinematic;
        // Every crate gets its own lane, so the mover does not run into the ones left by earlier
        // cases.
        z += 5;
    }
}

}  // namespace

namespace {

using namespace Dreadkin;

// Covers a target at distance zero, where the flight time is zero and there is no direction to aim
// along.
class ThrowAtNoDistanceTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
    }
};

// The arc formula divides by the flight time, which is distance / 12 and so 0 here. The result
// still has to be finite: no sideways speed and a downward one.
TEST_F(ThrowAtNoDistanceTest, APlayerStandingOnTheNurseGetsASpitStraightDown) {
    auto nurse = Spawn<Nurse>(EnemyType::E_NURSE, {0, kFloor, 0});
    PlacePlayer({0, kFloor, 0});
    nurse->OnAttack();
    engine::Object* spit = engine::Object::Find("NurseSalivaProjectile");
    ASSERT_NE(spit, nullptr);
    const engine::Vec3 v = spit->GetComponent<ProjectileScript>()->speed;
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_TRUE(std::isfinite(v.y));
    EXPECT_LT(v.y, 0.0f);
}

TEST_F(ThrowAtNoDistanceTest, ABombAtThePlayersVeryPositionCastsNoRayAndHurts) {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    const engine::Vec3 at = playerModel->transform().position();
    engine::Object* bomb = engine::Object::Instantiate(rc->copBomb, at, engine::Quaternion::Identity);
    bomb->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // it stays where it is
    engine::Handle<engine::Object> handle(bomb);
    const float before = ThePlayer().HP();
    runtime->log().ClearCaptured();
    // The fuse of 4 s plus a little room.
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 4.2f));
    for (const std::string& line : LogLines())
        EXPECT_NE(line, "Player") << "no ray was cast";
    // The blast takes its 20 hit points even though no ray confirmed a clear line to the player.
    EXPECT_FLOAT_EQ(ThePlayer().HP(), before - 20);
}

}  // namespace
