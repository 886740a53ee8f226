/*
 * Runs proximity triggers in a live battle and checks when they ask their spawn points for enemies
 * and when they count as finished. BuildTrigger places a trigger with primary and secondary
 * points; EnterWhere retries seeds until the points have rolled the wanted on/off state, since a
 * switched-off point brings nobody. The tests then move the player, step frames while healing it,
 * and kill enemies by hand. They read two separate counts: SpawnedNum, the requests made, and
 * CurrentEnemyNum, the trigger's enemies still alive. The last test uses a point with no trigger
 * at all.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "SpawnWorld.hpp"
#include "battle/GameScene.hpp"
#include "engine/Object.hpp"
#include "waves/EnemySpawnScript.hpp"
#include "waves/TriggerScript.hpp"

namespace {

using namespace Dreadkin;
using waves_test::SpawnWorld;

class ProximityTrigger : public SpawnWorld {
protected:
    // A trigger at (0, 30), at the height of the player's origin (a unit above its feet), with `primary`
    // and `secondary` zombie points north of it; the player starts at the origin, out of reach.
    void BuildTrigger(int primary, int secondary, int minEnemy, int maxSpawn, float radius = 10.0f) {
        engine::Object* holder = runtime->CreateObject("Trigger");
        holder->transform().SetPosition({0, kFloor + 1, 30});
        trigger = holder->AddComponent<TriggerScript>();
        trigger->minEnemy = minEnemy;
        trigger->maxSpawn = maxSpawn;
        trigger->radius = radius;
        // Both lists are emptied first, so the trigger holds just the points made here and the
        // request counts below stay exact.
        trigger->spawns.clear();
        trigger->secondarySpawns.clear();
        // Primaries start at x = -4 and go up in steps of 2, 10 units north of the trigger; the
        // secondaries use the same x values 4 units further on.
        for (int i = 0; i < primary; ++i)
            trigger->spawns.emplace_back(
                AddPoint(fmt::format("Primary_{}", i), EnemyType::E_ZOMBIE, {-4.0f + 2 * i, kFloor, 40}));
        for (int i = 0; i < secondary; ++i)
            trigger->secondarySpawns.emplace_back(
                AddPoint(fmt::format("Secondary_{}", i), EnemyType::E_ZOMBIE, {-4.0f + 2 * i, kFloor, 44}));
    }
    // Frames for `seconds`, the player kept alive.
    void Wait(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end) {
            runtime->Step(1.0f / 60.0f);
            ThePlayer().GetFullyHealed();
        }
    }
    // Frames until the trigger has made `requests` requests; the time it took.
    std::optional<float> UntilRequests(int requests, float seconds) {
        // The count is tested before each step, so requests already made give 0 seconds. No value
        // comes back if the time runs out first.
        const float start = Now();
        while (Now() - start < seconds) {
            if (trigger->SpawnedNum() >= requests) return Now() - start;
            runtime->Step(1.0f / 60.0f);
            ThePlayer().GetFullyHealed();
        }
        return std::nullopt;
    }

    // BuildTrigger sets this anew on each Enter, so after a seed search it refers to the trigger
    // of the battle left running.
    engine::Handle<TriggerScript> trigger;
};

TEST_F(ProximityTrigger, PrimariesOnceInReachThenSecondariesWheneverFewAreLeftUpToTheMaximum) {
    // Two primaries, three secondaries, minEnemy 2 and maxSpawn 8. With all five points on, each
    // request brings an enemy, so requests and living enemies can be compared directly.
    EnterWhere([&] { BuildTrigger(2, 3, 2, 8); }, [&] { return AllOn(); });
    EXPECT_EQ(Scene().GetTriggers().size(), 1u) << "the trigger registers with the battle";
    for (const auto& point : points)
        EXPECT_EQ(point->TriggerBelongsto(), trigger.get());
    Wait(5.0f);
    EXPECT_FALSE(trigger->Triggered()) << "the player stands 30 away";
    EXPECT_EQ(Scene().GetEnemies().size(), 0u);

    PlacePlayer({0, kFloor, 22});  // 8 from the trigger
    ASSERT_TRUE(UntilRequests(2, 1.1f).has_value()) << "checked once a second";
    EXPECT_TRUE(trigger->Triggered());
    EXPECT_EQ(trigger->CurrentEnemyNum(), 2);
    EXPECT_EQ(Scene().GetEnemies().size(), 2u);
    PlacePlayer({0, kFloor, -20});  // out of reach again: it has fired for good

    // Two alive is at most minEnemy: the secondaries follow at the next check.
    const std::optional<float> second = UntilRequests(5, 2.0f);
    ASSERT_TRUE(second.has_value());
    EXPECT_NEAR(*second, 1.0f, 0.05f);
    EXPECT_EQ(trigger->CurrentEnemyNum(), 5);
    EXPECT_EQ(Scene().GetEnemies().size(), 5u);

    // Five alive hold the rest back, and so do three.
    Wait(4.0f);
    EXPECT_EQ(trigger->SpawnedNum(), 5);
    std::vector<Enemy*> alive = Alive();
    Kill(*alive[0]);
    Kill(*alive[1]);
    Wait(4.0f);
    EXPECT_EQ(trigger->CurrentEnemyNum(), 3);
    EXPECT_EQ(trigger->SpawnedNum(), 5);
    EXPECT_FALSE(trigger->AlreadyMaxSpawned());

    // The third death leaves two alive, which is minEnemy again. The three secondaries are asked
    // once more: 5 + 3 = 8 requests, and 2 + 3 = 5 alive.
    Kill(*alive[2]);
    ASSERT_TRUE(UntilRequests(8, 2.0f).has_value());
    EXPECT_EQ(trigger->CurrentEnemyNum(), 5);
    EXPECT_FALSE(trigger->AlreadyMaxSpawned());
    // Reaching the maximum does not finish the trigger by itself; the flag is still false above
    // and turns true at a later check, so the wait is longer than one second.
    Wait(1.1f);
    EXPECT_TRUE(trigger->AlreadyMaxSpawned()) << "8 requests: finished";
    EXPECT_TRUE(Scene().TriggersAllMaxSpawned());
    for (Enemy* enemy : Alive())
        Kill(*enemy);
    Wait(10.0f);
    EXPECT_EQ(trigger->SpawnedNum(), 8) << "a finished trigger never spawns again";
    EXPECT_EQ(trigger->CurrentEnemyNum(), 0);
    // The primaries asked once and the secondaries asked twice must both have learned that their
    // enemies are dead.
    for (const auto& point : points)
        EXPECT_TRUE(point->isKilled) << point->object().name();
}

TEST_F(ProximityTrigger, FiresWithinItsRadiusOfItselfOrOfItsSecondPosition) {
    struct Case {
        engine::Vec3 feet;
        bool withSecond;
        bool fires;
    };
    // With radius 10, the pairs of positions sit 0.1 to either side of the limit. The diagonal one
    // is 7 off on both axes: the root of 49 + 49 is about 9.9.
    const Case cases[] = {
        {{0, kFloor, 20.1f}, false, true},   // 9.9 from the trigger
        {{0, kFloor, 19.9f}, false, false},  // 10.1
        {{7, kFloor, 37}, false, true},      // 9.9 diagonally
        {{30, kFloor, 30}, false, false},
        {{30, kFloor, 30.1f}, true, true},  // 9.9 from the second position at (30, 40)
        {{30, kFloor, 29.9f}, true, false},
    };
    for (const Case& c : cases) {
        // No search for a seed is needed: SpawnedNum counts requests, so the result is the same
        // whether the single point is on or off.
        Enter(1, [&] {
            BuildTrigger(1, 0, 0, 1);
            if (c.withSecond) {
                engine::Object* second = runtime->CreateObject("Second");
                second->transform().SetPosition({30, kFloor + 1, 40});
                trigger->SecondPosition = &second->transform();
            }
        });
        PlacePlayer(c.feet);
        Wait(1.1f);
        EXPECT_EQ(trigger->Triggered(), c.fires) << c.feet.x << ", " << c.feet.z;
        EXPECT_EQ(trigger->SpawnedNum(), c.fires ? 1 : 0);
    }
}

TEST_F(ProximityTrigger, WithoutSecondariesItIsFinishedOneCheckAfterFiring) {
    // maxSpawn is 8 but just two requests can be made, so the trigger has to finish because it has
    // no secondaries and not because it reached the maximum.
    EnterWhere([&] { BuildTrigger(2, 0, 2, 8); }, [&] { return AllOn(); });
    EXPECT_FALSE(Scene().TriggersAllMaxSpawned());
    PlacePlayer({0, kFloor, 25});
    ASSERT_TRUE(UntilRequests(2, 1.1f).has_value());
    EXPECT_FALSE(trigger->AlreadyMaxSpawned());
    Wait(1.05f);
    EXPECT_TRUE(trigger->AlreadyMaxSpawned());
    EXPECT_TRUE(Scene().TriggersAllMaxSpawned());
}

// A switched-off point's request counts toward maxSpawn but brings nobody, so nobody is waited for.
TEST_F(ProximityTrigger, ARefusedRequestDoesNotHoldTheSecondariesBack) {
    // With minEnemy 0 the secondaries may come only when none of the trigger's enemies is alive,
    // so waiting for the refused one would block them for good.
    EnterWhere([&] { BuildTrigger(2, 2, 0, 6); },
               [&] {
                   // The points are in order of creation: 0 and 1 are the primaries, 2 and 3 the
                   // secondaries.
                   return points[0]->Disabled() && !points[1]->Disabled() && !points[2]->Disabled() &&
                          !points[3]->Disabled();
               });
    PlacePlayer({0, kFloor, 25});
    ASSERT_TRUE(UntilRequests(2, 1.1f).has_value());
    EXPECT_EQ(trigger->CurrentEnemyNum(), 1) << "one of the two primaries is off";
    Kill(*Alive().at(0));
    ASSERT_TRUE(UntilRequests(4, 2.0f).has_value()) << "none of its own alive: the secondaries come";
    EXPECT_EQ(trigger->CurrentEnemyNum(), 2);
    EXPECT_EQ(Scene().GetEnemies().size(), 3u) << "the corpse and two secondaries";
}

TEST_F(SpawnWorld, APointOutsideAnyTriggerHearsOfItsDeadAlone) {
    // Declared outside the lambda because each seed tried builds a new point; the handle ends up
    // on the one from the last battle.
    engine::Handle<EnemySpawnScript> point;
    EnterWhere(
        [&] {
            point = AddPoint("Lonely", EnemyType::E_NURSE, {3, kFloor, 9});
        },
        [&] { return AllOn(); });
    ASSERT_EQ(point->Spawn(1), 1);
    EXPECT_FALSE(point->isKilled);
    Kill(*Alive().at(0));
    StepFrames(2);
    EXPECT_TRUE(point->isKilled);
    EXPECT_EQ(point->TriggerBelongsto(), nullptr);
    EXPECT_EQ(Scene().Killed(), 1);
}

}  // namespace
