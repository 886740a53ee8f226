/*
 * Drives spits, rockets and homing missiles frame by frame through a running battle and checks how
 * they fly, what sets them off and what they leave behind. Two fixtures start the battle and park
 * the player at z -50, then build projectiles from resource templates and fill in their public
 * fields by hand. Nothing moves until a test steps frames, so walls and targets have to be in
 * place before that. A projectile removes itself from the world, which is why tests watch it
 * through a handle and find its splash, blast or scorch mark by object name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "Targets.hpp"
#include "core/AchievementState.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

using namespace Dreadkin;

class SpitTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        PlacePlayer({0, kFloor, -50});
    }
    // Builds a spit from the nurse's template and overwrites its flight values before the first
    // frame runs. The returned pointer is good only while the object lives, so a test that waits
    // for the splash takes a handle first.
    ProjectileScript* Spit(const engine::Vec3& at, const engine::Vec3& velocity) {
        const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
        engine::Object* copy =
            engine::Object::Instantiate(rc->nurseSalivaProjectile, at, engine::Quaternion::Identity);
        auto* spit = copy->GetComponent<ProjectileScript>();
        spit->speed = velocity;
        spit->dir = velocity;
        spit->explodeRadius = 2.0f;
        spit->damage = 10.0f;
        spit->SetGunType(WeaponType::NurseSaliva);
        return spit;
    }
    // Objects already marked for destruction can still be in the runtime's list, so they are left
    // out. Without that check a stain from an earlier case could be counted again.
    std::vector<engine::Vec3> Positions(const std::string& name) const {
        std::vector<engine::Vec3> found;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) found.push_back(o->transform().position());
        return found;
    }
};

TEST_F(SpitTest, FliesBallisticallyInStepsOfAtLeastThreeHundredths) {
    ProjectileScript* spit = Spit({0, kFloor + 20, 0}, {12, 3, 0});
    engine::Handle<engine::Object> handle(&spit->object());
    StepFrames(1, 0.02f);  // Start, and 0.02 gathered: no step
    EXPECT_EQ(handle->transform().position(), engine::Vec3(0, kFloor + 20, 0));
    StepFrames(1, 0.02f);  // 0.04 gathered: one step of 0.04 s
    // The numbers below are worked out for this gravity, so the test stops here if it differs.
    ASSERT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
    // One step changes the upward speed by -9.81 * 0.04 = -0.3924, and 3 - 0.3924 = 2.6076.
    const engine::Vec3 speed(12, 2.6076f, 0);  // 0.3924 slower upward
    EXPECT_NEAR(spit->speed.y, speed.y, 1e-4f);
    const engine::Vec3 at = handle->transform().position();
    EXPECT_NEAR(at.x, 0.48f, 1e-3f);
    // The rise is 2.6076 * 0.04 = 0.1043. Moving at the old speed would give 3 * 0.04 = 0.12,
    // which is well outside the tolerance, so this pins the order: speed first, then position.
    EXPECT_NEAR(at.y, kFloor + 20.1043f, 2e-3f) << "moved at its new speed";
    EXPECT_NEAR(engine::Vector3::Angle(handle->transform().forward(), speed), 0.0f, 0.1f)
        << "it faces its flight";
}

TEST_F(SpitTest, ASpitThatMeetsNothingIsRemovedAfterItsLife) {
    // Thrown up at 30 from 500 above the floor, the spit is still above its start after 2.2 s,
    // since 66 up less about 24 lost to gravity leaves 42. It cannot have landed, so its removal
    // has to come from its life running out.
    ProjectileScript* spit = Spit({0, kFloor + 500, 0}, {0, 30, 0});
    engine::Handle<engine::Object> handle(&spit->object());
    StepFrames(1);
    EXPECT_TRUE(StepUntil([&] { return !handle; }, 2.2f));
    EXPECT_TRUE(Positions("SalivaExplosion").empty());
}

TEST_F(SpitTest, ItSplashesJustAboveTheFloorOrAtTheMapsFloorHeightWithoutOne) {
    struct Case {
        const char* what;
        engine::Vec3 from;
        float splashY;
    };
    AddWall("Far Wall", {150, kFloor + 2, 0}, {1, 4, 10});  // past the floor's edge at 100
    // The first spit falls one unit onto the floor. The second has 1.5 units to go to the wall's
    // face at x 149.5, where there is no floor beneath it, and its stain lands at a fixed height
    // instead of one measured from a floor.
    const Case cases[] = {
        {"on the floor", {0, kFloor + 1, 0}, kFloor + 0.1f},
        {"against a wall with no floor below", {148, kFloor + 1, 0}, 10000.199f},
    };
    for (const Case& c : cases) {
        ProjectileScript* spit = Spit(c.from, {12, 0, 0});
        engine::Handle<engine::Object> handle(&spit->object());
        ASSERT_TRUE(StepUntil([&] { return !handle; }, 1.5f)) << c.what;
        const std::vector<engine::Vec3> stains = Positions("NurseSaliva");
        ASSERT_EQ(stains.size(), 1u) << c.what;
        EXPECT_NEAR(stains[0].y, c.splashY, 1e-3f) << c.what;
        EXPECT_EQ(Positions("SalivaExplosion").size(), 1u) << c.what;
        EXPECT_EQ(Positions("SalivaExplosion")[0], stains[0]) << c.what;
        // Both effects go before the next case, because the size checks above expect exactly one
        // of each.
        for (engine::Object* o : runtime->objects())
            if (o->name() == "NurseSaliva" || o->name() == "SalivaExplosion") engine::Object::Destroy(o);
        StepFrames(1);
    }
}

TEST_F(SpitTest, ItSplashesOnceWhenTwoCollidersMeetItTogether) {
    // The posts leave a gap of 0.1 around x 20, from 19.95 to 20.05. A spit at rest in it touches
    // both in the same step, so a splash made per contact would show up as two stains.
    const engine::Vec3 at(20, kFloor + 3, 0);
    AddWall("Left Post", at + engine::Vec3(-0.2f, 0, 0), {0.3f, 2, 2});
    AddWall("Right Post", at + engine::Vec3(0.2f, 0, 0), {0.3f, 2, 2});
    engine::Handle<engine::Object> handle(&Spit(at, {0, 0, 0})->object());
    StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Positions("NurseSaliva").size(), 1u);
    EXPECT_EQ(Positions("SalivaExplosion").size(), 1u);
}

TEST_F(SpitTest, EnemiesDoNotStopIt) {
    engine::Object* enemy = runtime->CreateObject("E_5");
    // Layer 9 is what marks this box as an enemy here; the walls in the other tests do stop a
    // spit.
    enemy->SetLayer(9);
    enemy->transform().SetPosition({3, kFloor + 2, 0});
    enemy->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 4});
    // The spit reaches the box's near side at x 2.5 after about 0.21 s, some 2.2 above the floor
    // and so well inside its height of 4. Left alone, it lands after about 0.87 s near x 10.5.
    ProjectileScript* spit = Spit({0, kFloor + 2, 0}, {12, 2, 0});
    engine::Handle<engine::Object> handle(&spit->object());
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 1.5f));
    const std::vector<engine::Vec3> stains = Positions("NurseSaliva");
    ASSERT_EQ(stains.size(), 1u);
    EXPECT_GT(stains[0].x, 4.0f) << "it came down past the enemy";
}

}  // namespace

namespace {

using namespace Dreadkin;
using engine::Vec3;
using test_support::StandingEnemy;

// Rockets and missiles over the flat floor, the player standing far away at (0, floor, -50).
class FlightTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        PlacePlayer({0, kFloor, -50});
    }
    // Starts a shot facing along `dir` with radius 10, damage 100 and force 30, the values that
    // the damage and force checks rely on. A `flySpeed` of 0 keeps it where it is put, so
    // distances from the blast are exact.
    ProjectileScript* Launch(WeaponType type, const Vec3& at, const Vec3& dir, float flySpeed) {
        const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
        engine::Object* copy =
            engine::Object::Instantiate(rc->projectile, at, engine::Quaternion::LookRotation(dir));
        auto* shot = copy->GetComponent<ProjectileScript>();
        shot->dir = dir;
        shot->flySpeed = flySpeed;
        shot->explodeRadius = 10.0f;
        shot->damage = 100.0f;
        shot->hitForce = 30.0f;
        shot->life = 8.0f;
        shot->SetGunType(type);
        return shot;
    }
    // A rocket at rest on a small wall at `at`, so that it explodes there in the next frame.
    ProjectileScript* RocketOnAWall(const Vec3& at) {
        AddWall("Target Wall", at, {0.2f, 0.2f, 0.2f});
        return Launch(WeaponType::RocketLauncher, at, {1, 0, 0}, 0.0f);
    }
    // The default hp of a million lets an enemy outlive the blasts, so its recorded hits can be
    // read afterwards. The running number keeps names unique within a test.
    StandingEnemy& EnemyAt(const Vec3& at, float hp = 1e6f) {
        return test_support::AddStandingEnemy(Scene(), "E_" + std::to_string(++enemies), at, hp);
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (engine::Object* o : runtime->objects())
            count += o->name() == name && !o->destroyRequested();
        return count;
    }
    // A bare object without a collider: a missile can home in on it but has nothing there to hit.
    engine::Object* Marker(const Vec3& at) {
        engine::Object* marker = runtime->CreateObject("Marker");
        marker->transform().SetPosition(at);
        return marker;
    }
    int enemies = 0;
};

TEST_F(FlightTest, AnExplosionHurtsByDistanceAndBreaksEveryBoxInItsRadius) {
    struct Case {
        Vec3 offset;  // from the explosion; the radius is 10
        float damage;
        bool critical;
    };
    // Enemies at 4 and 4.9 are within half the radius and take the full 100 as a critical hit;
    // those at 6 and 9.9 take half. The one at exactly 10 is already outside.
    const Case cases[] = {
        {{4, 0, 0}, 100.0f, true},    {{0, 0, -4.9f}, 100.0f, true}, {{0, 0, 6}, 50.0f, false},
        {{0, 9.9f, 0}, 50.0f, false}, {{-10, 0, 0}, 0.0f, false},    {{0, 0, 12}, 0.0f, false},
    };
    for (const bool buffed : {false, true}) {
        // The two rounds are 80 units apart, so neither blast can reach what the other round set
        // up.
        const Vec3 centre(buffed ? 40.0f : -40.0f, kFloor + 1, 0);
        // Enemies of the last round leave the battle's list, so this round's blast deals with its
        // own six.
        Scene().GetEnemies().clear();
        std::vector<StandingEnemy*> hit;
        for (const Case& c : cases)
            hit.push_back(&EnemyAt(centre + c.offset));
        WoodBoxScript& inside = test_support::AddWoodBox(Scene(), "WoodBox_In", centre + Vec3(0, 0, -9.5f));
        WoodBoxScript& outside = test_support::AddWoodBox(Scene(), "WoodBox_Out", centre + Vec3(10.5f, 0, 0));
        if (buffed) ThePlayer().OnPickUp(ItemType::Power);
        const float buff = buffed ? 2.0f : 1.0f;
        engine::Handle<engine::Object> rocket(&RocketOnAWall(centre)->object());
        StepFrames(1);
        EXPECT_FALSE(rocket) << "removed at the end of the frame it exploded in";
        for (std::size_t i = 0; i < hit.size(); ++i) {
            const Case& c = cases[i];
            // Out of reach means no hit is reported at all, not a hit with damage 0.
            if (c.damage == 0.0f) {
                EXPECT_TRUE(hit[i]->hits.empty()) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
                continue;
            }
            // A fatal check, since the lines below read the first hit.
            ASSERT_EQ(hit[i]->hits.size(), 1u) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
            EXPECT_FLOAT_EQ(hit[i]->hits[0].damage, c.damage * buff);
            EXPECT_EQ(hit[i]->hits[0].critical, c.critical);
            EXPECT_EQ(hit[i]->hits[0].type, WeaponType::RocketLauncher);
            // The push follows the rocket's own direction, {1, 0, 0}, and is the same for enemies
            // on different sides of the blast. Neither the halved damage nor the buff changes it:
            // 30 along x and 30 * 0.18 = 5.4 up.
            EXPECT_NEAR(hit[i]->hits[0].force.x, 30.0f, 1e-4f) << "along the flight";
            EXPECT_NEAR(hit[i]->hits[0].force.y, 5.4f, 1e-4f) << "and up by 0.18 of it";
            EXPECT_NEAR(hit[i]->hits[0].force.z, 0.0f, 1e-4f);
        }
        // At 9.5 units an enemy would take half, but the box loses the full 100, or 200 with the
        // buff, leaving 900 or 800.
        EXPECT_FLOAT_EQ(inside.hp, 1000.0f - 100.0f * buff) << "full damage anywhere inside";
        EXPECT_FLOAT_EQ(outside.hp, 1000.0f);
        // The next round's wall has the same name, so this one has to go first or `Find` could
        // return the wrong wall.
        engine::Object::Destroy(engine::Object::Find("Target Wall"));
        engine::Object::Destroy(&inside.object());
        engine::Object::Destroy(&outside.object());
        StepFrames(1);
    }
}

TEST_F(FlightTest, AnExplosionLeavesItsScorchMarkOnTheFloorAndNeverHurtsThePlayer) {
    const Vec3 centre(3, kFloor + 2.5f, 7);
    // About three units from the blast and so well within its radius of 10: unchanged hp cannot be
    // put down to distance.
    PlacePlayer({3, kFloor, 9});
    const float hp = ThePlayer().GetHp();
    RocketOnAWall(centre);
    StepFrames(1);
    engine::Object* scorch = engine::Object::Find("RpgFloor");
    ASSERT_NE(scorch, nullptr);
    EXPECT_NEAR(scorch->transform().position().x, 3.0f, 1e-4f);
    // The mark lies at a fixed height just above the floor, although the rocket blew up 2.5 units
    // up; it takes only x and z from the blast.
    EXPECT_NEAR(scorch->transform().position().y, 10000.199f, 1e-3f);
    EXPECT_NEAR(scorch->transform().position().z, 7.0f, 1e-4f);
    EXPECT_NEAR(engine::Vector3::Angle(scorch->transform().forward(), {0, 1, 0}), 0.0f, 1e-3f)
        << "turned 270 degrees about x, so it lies flat";
    engine::Object* blast = engine::Object::Find("RocketExplosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform().position(), centre);
    EXPECT_EQ(blast->transform().rotation(), engine::Quaternion::Identity);
    EXPECT_EQ(ThePlayer().LastHitPosition(), centre);
    EXPECT_FLOAT_EQ(ThePlayer().GetHp(), hp);
    StepFrames(60);
    EXPECT_EQ(Count("RocketExplosion"), 0) << "the effect removes itself";
}

TEST_F(FlightTest, AProjectileExplodesOnceAndNeverMeetsThePlayer) {
    const Vec3 at(0, kFloor + 1, 10);
    StandingEnemy& enemy = EnemyAt(at);
    // The wall begins 0.1 beside the shot while the enemy's own collider surrounds it, so both are
    // touched at once.
    AddWall("Touching Wall", at + Vec3(0.3f, 0, 0), {0.4f, 2, 2});
    Launch(WeaponType::Sniper, at, {0, 0, 1}, 0.0f);
    StepFrames(1);
    EXPECT_EQ(Count("RocketExplosion"), 1) << "two colliders entered in the same step";
    EXPECT_EQ(enemy.hits.size(), 1u);

    // The player's own shots leave its body (and its guns) out.
    ProjectileScript* rocket =
        Launch(WeaponType::RocketLauncher, ThePlayer().GetTransform()->position(), {0, 0, 1}, 0.0f);
    engine::Handle<engine::Object> handle(&rocket->object());
    // The rocket sits inside the player's body for five frames and must neither explode nor be
    // used up.
    StepFrames(5);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(rocket->Spent());
    // This is still the first shot's blast; a second one would make it two.
    EXPECT_EQ(Count("RocketExplosion"), 1);
}

TEST_F(FlightTest, FourEnemiesBroughtDownByAnExplosionEarnWeaponMaster) {
    struct Case {
        const char* what;
        int weak;
        bool deadToo;
        bool master;
    };
    const Case cases[] = {{"four brought down", 4, false, true},
                          {"three, and one already lying dead", 3, true, false}};
    float x = -60.0f;
    for (const Case& c : cases) {
        // The log and the achievement state are both wiped, otherwise the first case's award would
        // carry over into the second.
        runtime->log().ClearCaptured();
        Scene().GetEnemies().clear();
        GameApp::GetInstance().GetGameState().Achievement() = AchievementState();
        const Vec3 centre(x += 30.0f, kFloor + 1, 20);
        // The weak enemies stand at x -3, -1, 1 and 3 from the centre, at most 3.6 units away.
        // That is within half the radius, so the full 100 brings down their 60 hp.
        for (int i = 0; i < c.weak; ++i)
            EnemyAt(centre + Vec3(-3.0f + 2.0f * static_cast<float>(i), 0, 2), 60.0f);
        // A corpse in reach of the blast must not make up the fourth.
        if (c.deadToo) EnemyAt(centre + Vec3(0, 0, -2), 0.0f).SetState(Enemy::DEAD_STATE);
        RocketOnAWall(centre);
        StepFrames(1);
        EXPECT_EQ(LogContains("Achievement: WeaponMaster!"), c.master) << c.what;
        engine::Object::Destroy(engine::Object::Find("Target Wall"));
        StepFrames(1);
    }
}

TEST_F(FlightTest, AHomingMissileClimbsFortyDegreesAndFliesStraightAfterHalfASecond) {
    struct Case {
        int frames;  // of 0.03 s, one flight step each
        float climb;
    };
    // The climb starts at 40 degrees and loses 2.4 a step, which is 80 a second. After 5 steps it
    // is 40 - 12 = 28 and after 16 it is 1.6; the 17th would take it to -0.8, so it stops at 0.
    const Case cases[] = {{1, 37.6f}, {5, 28.0f}, {10, 16.0f}, {16, 1.6f}, {17, 0.0f}, {30, 0.0f}};
    const Vec3 start(0, kFloor + 5, -40);
    // At 1000 units away, the line to the target hardly tilts during the 27 units flown. The
    // missile is launched facing away from it, so its direction has to come from the target and
    // not from the launch.
    engine::Object* target = Marker({0, kFloor + 5, 960});
    ProjectileScript* missile = Launch(WeaponType::Sniper, start, {0, 0, -1}, 30.0f);
    missile->SetTargetTransform(&target->transform());
    int stepped = 0;
    for (const Case& c : cases) {
        // The frame counts in the table are totals from the launch, so only the difference is
        // stepped.
        StepFrames(c.frames - stepped, 0.03f);
        stepped = c.frames;
        EXPECT_NEAR(missile->InitAngel(), c.climb, 1e-3f) << c.frames;
        // The nose is up by the climb from the line to the target.
        const Vec3 line =
            engine::Vector3::Normalize(target->transform().position() - missile->transform().position());
        // Reading the pitch off `dir.y` this way holds only for a direction of unit length.
        const float pitch = std::asin(missile->dir.y) * 180.0f / 3.14159265f;
        const float lineUp = std::asin(line.y) * 180.0f / 3.14159265f;
        EXPECT_NEAR(pitch - lineUp, c.climb, 0.05f) << c.frames;
        EXPECT_NEAR(missile->dir.x, 0.0f, 1e-4f);
    }
}

TEST_F(FlightTest, AMissileThatMovesLessThanTheRootOfTwoInThreeTenthsIsRemovedWithoutExploding) {
    struct Case {
        float flySpeed;
        bool removed;
    };
    // In 0.3 s a speed of 4 covers 1.2 units, below the root of two (about 1.414), while 8 covers
    // 2.4.
    const Case cases[] = {{4.0f, true}, {8.0f, false}};
    float x = -20.0f;
    for (const Case& c : cases) {
        engine::Object* target = Marker({x += 20.0f, kFloor + 5, 900});
        ProjectileScript* missile = Launch(WeaponType::Sniper, {x, kFloor + 5, -40}, {0, 0, 1}, c.flySpeed);
        missile->SetTargetTransform(&target->transform());
        engine::Handle<engine::Object> handle(&missile->object());
        StepFrames(22);  // 0.37 s: one check at 0.3 s
        EXPECT_EQ(!handle, c.removed) << c.flySpeed;
    }
    EXPECT_EQ(Count("RocketExplosion"), 0);
    EXPECT_EQ(Count("RpgFloor"), 0);
}

TEST_F(FlightTest, ARocketFliesStraightAndSpinsNineHundredDegreesASecond) {
    struct Case {
        int frames;  // of 0.05 s
        float roll;
        float ahead;  // at 20 units a second
    };
    // At 900 degrees a second, 0.05 s gives a roll of 45, and at 20 units a second it gives one
    // unit of travel.
    const Case cases[] = {{1, 45.0f, 1.0f}, {2, 90.0f, 2.0f}, {4, 180.0f, 4.0f}};
    ProjectileScript* rocket = Launch(WeaponType::RocketLauncher, {0, kFloor + 5, 0}, {0, 0, 1}, 20.0f);
    int stepped = 0;
    for (const Case& c : cases) {
        StepFrames(c.frames - stepped, 0.05f);
        stepped = c.frames;
        const engine::Transform& t = rocket->transform();
        EXPECT_NEAR(t.eulerAngles().z, c.roll, 1e-2f) << c.frames;
        // The spin is about the flight axis, so the nose must keep pointing along z.
        EXPECT_NEAR(engine::Vector3::Angle(t.forward(), {0, 0, 1}), 0.0f, 1e-2f);
        EXPECT_NEAR(t.position().z, c.ahead, 1e-3f);
    }
}

TEST_F(FlightTest, AMissileWithoutATargetKeepsToItsLastKnownPointOrItsDirection) {
    struct Case {
        const char* what;
        bool targetGiven;
        bool removedBeforeFirstStep;
    };
    const Case cases[] = {{"target gone before the first step", true, true},
                          {"no target at all", false, false}};
    float z = -30.0f;
    for (const Case& c : cases) {
        const Vec3 start(-20, kFloor + 5, z += 20.0f);
        // About 15.1 units off, which is half a second of flight at 30 units a second.
        const Vec3 targetAt = start + Vec3(15, -2, 0);
        engine::Object* target = Marker(targetAt);
        ProjectileScript* missile = Launch(WeaponType::Sniper, start, {1, 0, 0}, 30.0f);
        if (c.targetGiven) missile->SetTargetTransform(&target->transform());
        // The target goes before any frame has run, so the missile can reach the spot only if the
        // position was kept when the target was set.
        if (c.removedBeforeFirstStep) engine::Object::Destroy(target);
        engine::Handle<engine::Object> handle(&missile->object());
        float nearest = 1e9f;
        for (int i = 0; i < 60 && handle; ++i) {
            StepFrames(1);
            // The missile can disappear during the step just taken, so the handle is asked again
            // before its position is read.
            if (handle)
                nearest =
                    std::min(nearest, engine::Vector3::Distance(handle->transform().position(), targetAt));
        }
        if (c.targetGiven) {
            EXPECT_LT(nearest, 1.5f) << c.what << ": it reached where the target was";
        } else {
            // Has to hold before `missile` is read below, as that raw pointer would dangle once
            // the object is gone.
            ASSERT_TRUE(handle) << c.what;
            EXPECT_NEAR(missile->dir.x, 1.0f, 1e-5f) << c.what;
            EXPECT_NEAR(handle->transform().position().y, start.y, 1e-4f) << c.what << ": no climb";
            EXPECT_GT(handle->transform().position().x, start.x + 25.0f) << c.what;
        }
    }
}

TEST_F(FlightTest, DegenerateDirectionsLeaveTheFlightAsItWas) {
    // A spit at rest without gravity has nothing to face.
    engine::Physics::SetGravity({0, 0, 0});
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    const engine::Quat turned = engine::Quaternion::Euler(0, 45, 0);
    // Built without the `Spit` helper, which starts from the identity rotation; the 45 degree turn
    // makes a lost rotation visible.
    engine::Object* spit =
        engine::Object::Instantiate(rc->nurseSalivaProjectile, {0, kFloor + 50, 0}, turned);
    spit->GetComponent<ProjectileScript>()->SetGunType(WeaponType::NurseSaliva);
    // A missile sitting on its target.
    const Vec3 at(10, kFloor + 50, 0);
    ProjectileScript* missile = Launch(WeaponType::Sniper, at, {1, 0, 0}, 0.0f);
    missile->SetTargetTransform(&Marker(at)->transform());
    // Three frames gather about 0.05 s, enough for a flight step of at least 0.03 s to run.
    StepFrames(3);
    EXPECT_EQ(spit->transform().rotation(), turned);
    EXPECT_EQ(spit->transform().position(), Vec3(0, kFloor + 50, 0));
    // The line from missile to target has zero length here, and dividing by that length would give
    // NaN. The direction has to stay a usable unit vector.
    EXPECT_FALSE(std::isnan(missile->dir.x) || std::isnan(missile->dir.y) || std::isnan(missile->dir.z));
    EXPECT_NEAR(engine::Vector3::Magnitude(missile->dir), 1.0f, 1e-4f);
}

}  // namespace
