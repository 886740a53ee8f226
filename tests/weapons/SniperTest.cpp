/*
 * Checks how the sniper gathers missile locks while its fire control is held and spends them on
 * release. The fixture puts the weapon into a running battle; Hold and HoldUntil then step the
 * runtime and call AutoAim once a frame, so the battle clock and the lock-on advance together. The
 * tests read the outcome from the lock list and from the missiles left in the runtime. World
 * points project with y up while locks keep y down, hence the 640 minus y in the comparisons. A
 * second fixture, without a battle, covers the lock area alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.hpp"
#include "WeaponArenaFixture.hpp"
#include "core/Constants.hpp"
#include "engine/Camera.hpp"
#include "engine/Platform.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/Sniper.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec2;
using engine::Vec3;
using test_support::StandingEnemy;

// The PGM in hand: a lock every 1.2 s, counted from the battle's start; damage 300, range 4. The
// camera looks north from 0.7 right of the player, so points straight ahead of it lie at x 0.7.
class SniperTest : public test_support::WeaponArenaFixture {
protected:
    void SetUp() override {
        WeaponArenaFixture::SetUp();
        sniper = EnterWithKind<Sniper>("PGM");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it.
        ASSERT_NE(sniper, nullptr);
    }
    // Holds the fire control for `seconds`: one lock-on step a frame.
    void Hold(float seconds) {
        // Adding a half rounds to the nearest frame: 0.15 * 60 may land just under 9 and still
        // gives 9 frames, not 8.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            sniper->AutoAim(1.0f / 60.0f);
        }
    }
    // Holds until there are `count` locks, at most `seconds`.
    bool HoldUntil(std::size_t count, float seconds) {
        // The count is tested before each frame, so the loop ends right after the AutoAim that
        // took the last wanted lock, before another step can move its marker.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && Locks().size() < count; ++i) {
            StepFrames(1);
            sniper->AutoAim(1.0f / 60.0f);
        }
        return Locks().size() >= count;
    }
    const std::vector<NearestEnemyInfo>& Locks() const { return sniper->GetNearestEnemyInfoList(); }
    // Compares transform addresses, so two enemies at the same spot stay distinct and a lock with
    // an empty handle matches nothing.
    bool Locked(const engine::Object& target) const {
        for (const NearestEnemyInfo& lock : Locks())
            if (lock.transform.get() == &target.transform()) return true;
        return false;
    }
    Vec3 Screen(const Vec3& world) {
        return Camera().object().GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    }
    Sniper* sniper = nullptr;
};

// The enemy behind is the nearest of the four and the one aside is nearer than the farther one, so
// a choice by distance alone would fail here.
TEST_F(SniperTest, LocksTheNearestVisibleEnemyInsideTheAreaOnePerInterval) {
    StandingEnemy& near = EnemyAt(Ahead(0.7f, 10.0f));
    StandingEnemy& farther = EnemyAt(Ahead(-1.5f, 14.0f));
    StandingEnemy& aside = EnemyAt(Ahead(6.0f, 8.0f));
    StandingEnemy& behind = EnemyAt(Ahead(0.0f, -6.0f));
    const Vec3 asideOnScreen = Screen(aside.GetPosition());
    // The area ends at x 230 + 500 = 730. Lying between 730 and 960 proves that the area, not the
    // screen edge, rules this enemy out.
    ASSERT_GT(asideOnScreen.x, Sniper::LockAreaRect().xMax()) << "on the screen, right of the area";
    ASSERT_LT(asideOnScreen.x, 960.0f);
    EXPECT_EQ(Sniper::LockAreaRect(), engine::Rect(230, 200, 500, 250));

    // Nine frames fall short of 1.2 s on the battle clock and six more reach it, so entering the
    // battle has already used about a second.
    Hold(0.15f);
    EXPECT_TRUE(Locks().empty()) << "the first lock comes 1.2 s into the battle";
    Hold(0.1f);
    ASSERT_EQ(Locks().size(), 1u);
    EXPECT_TRUE(Locked(*near.EnemyObject()));
    EXPECT_TRUE(sniper->AimedTarget());
    const NearestEnemyInfo first = Locks()[0];
    const Vec3 gun = sniper->Gun()->transform().position();
    // The stored distance is squared and measured from the gun: an enemy 10 away gives about 100.
    EXPECT_NEAR(first.distance, engine::Vector3::SqrMagnitude(near.GetPosition() - gun), 1e-2f);
    const Vec3 screen = Screen(near.GetPosition());
    EXPECT_NEAR(first.screenPos.x, screen.x, 1e-2f);
    EXPECT_NEAR(first.screenPos.y, 640.0f - screen.y, 1e-2f) << "kept with y down";

    Hold(1.2f);
    ASSERT_EQ(Locks().size(), 2u);
    EXPECT_TRUE(Locked(*farther.EnemyObject()));
    // Two more intervals pass, giving the refused enemies two chances to be taken.
    Hold(2.5f);
    EXPECT_EQ(Locks().size(), 2u) << "nothing else qualifies";
    EXPECT_FALSE(Locked(*aside.EnemyObject()));
    EXPECT_FALSE(Locked(*behind.EnemyObject()));
    EXPECT_EQ(SoundsStarted("Shot_PGM"), 2) << "each new lock is heard";
}

TEST_F(SniperTest, ALocksMarkerGlidesFromTheReticleToItsTarget) {
    StandingEnemy& enemy = EnemyAt(Ahead(-2.0f, 10.0f));
    ASSERT_TRUE(HoldUntil(1, 0.3f));
    EXPECT_EQ(Locks()[0].currentScreenPos, Vec2(480, 320)) << "it starts at the reticle";
    // Called without stepping the runtime, so only the marker's own step counts: 0.05 * 10 = 0.5,
    // half of the way from the reticle at (480, 320).
    sniper->AutoAim(0.05f);
    const Vec3 screen = Screen(enemy.GetPosition());
    const Vec2 target(screen.x, 640.0f - screen.y);
    const Vec2 half = Vec2(480, 320) + (target - Vec2(480, 320)) * 0.5f;
    EXPECT_NEAR(Locks()[0].currentScreenPos.x, half.x, 1e-2f) << "by the step times 10";
    EXPECT_NEAR(Locks()[0].currentScreenPos.y, half.y, 1e-2f);
    Hold(1.0f);
    EXPECT_NEAR(Locks()[0].currentScreenPos.x, target.x, 1e-2f);
}

// Seven enemies stand in a slanting row from (-2.0, 9) to (2.8, 15), each farther than the one
// before, so the expected order of locking is the order of the vector.
TEST_F(SniperTest, AtMostFiveLocksAndAFullListDropsWhatLeavesTheArea) {
    std::vector<StandingEnemy*> crowd;
    for (int i = 0; i < 7; ++i)
        crowd.push_back(&EnemyAt(Ahead(-2.0f + 0.8f * static_cast<float>(i), 9.0f + static_cast<float>(i))));
    Hold(8.8f);  // seven intervals
    ASSERT_EQ(Locks().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Locked(*crowd[static_cast<std::size_t>(i)]->EnemyObject())) << "nearest first: " << i;

    // With every lock taken the slot stays due: a lock that leaves the area is dropped at once and the
    // next target is taken in its place.
    crowd[0]->EnemyObject()->transform().SetPosition(Ahead(9.0f, 9.0f));
    // One call has to do both the drop and the refill, as no time passes here. Number 5 at depth
    // 14 is nearer than number 6 at 15, so it gets the place.
    sniper->AutoAim(1.0f / 60.0f);
    EXPECT_EQ(Locks().size(), 5u);
    EXPECT_FALSE(Locked(*crowd[0]->EnemyObject()));
    EXPECT_TRUE(Locked(*crowd[5]->EnemyObject()));
}

// The dead enemy at depth 9 is the nearest and the walled one at 12 comes before the one at 14, so
// both would be locked if only distance counted.
TEST_F(SniperTest, EnemiesBehindAWallOrDeadAreNotLockedOneBehindAnotherIs) {
    StandingEnemy& front = EnemyAt(Ahead(0.7f, 10.0f));
    StandingEnemy& walled = EnemyAt(Ahead(-2.0f, 12.0f));
    Block("Cover", PhysicsLayer::WALL, Ahead(-1.0f, 7.0f), {1.2f, 3.0f, 0.3f});
    StandingEnemy& behindFront = EnemyAt(Ahead(0.7f, 14.0f));
    StandingEnemy& dead = EnemyAt(Ahead(1.5f, 9.0f));
    dead.SetState(Enemy::DEAD_STATE);
    Hold(4.0f);
    EXPECT_EQ(Locks().size(), 2u);
    EXPECT_TRUE(Locked(*front.EnemyObject()));
    EXPECT_TRUE(Locked(*behindFront.EnemyObject())) << "the ray's first hit is an enemy";
    EXPECT_FALSE(Locked(*walled.EnemyObject()));
    EXPECT_FALSE(Locked(*dead.EnemyObject()));
}

TEST_F(SniperTest, WithoutEnemiesTheNearestBoxIsLockedThroughOneAimObjectOnIt) {
    // The boxes are set 0.6 low because the aim object sits 0.6 above a box's origin, which brings
    // it back to the height of Ahead.
    WoodBoxScript& near = WoodBoxAt(Ahead(0.7f, 8.0f) - Vec3(0, 0.6f, 0));
    WoodBoxScript& farther = WoodBoxAt(Ahead(-1.5f, 12.0f) - Vec3(0, 0.6f, 0));
    Hold(0.25f);
    ASSERT_EQ(Locks().size(), 1u);
    const engine::Transform* aim = Locks()[0].transform.get();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->parent(), &near.transform());
    EXPECT_EQ(aim->object().layer(), PhysicsLayer::WOODBOX_AIM);
    EXPECT_LT(engine::Vector3::Distance(aim->position(), near.transform().position() + Vec3(0, 0.6f, 0)),
              1e-4f);
    EXPECT_EQ(farther.transform().childCount(), 0) << "no aim object on a box that was not chosen";
    EXPECT_EQ(Count("WoodBoxAim"), 1);

    Hold(1.2f);
    ASSERT_EQ(Locks().size(), 2u);
    EXPECT_EQ(Locks()[1].transform->parent(), &farther.transform());
    Hold(1.3f);
    EXPECT_EQ(Locks().size(), 2u) << "a box with its aim object in the list is locked already";
    EXPECT_EQ(Count("WoodBoxAim"), 2);

    // Turning the view takes effect as frames are stepped, so the locks are checked only after
    // another Hold.
    Camera().angelH = 90.0f;  // both leave the screen
    Hold(1.3f);
    EXPECT_TRUE(Locks().empty());
    EXPECT_EQ(Count("WoodBoxAim"), 0) << "dropped locks take their aim objects with them";
}

TEST_F(SniperTest, ReleasingLaunchesOneMissilePerLockWhateverTheAmmunition) {
    std::vector<StandingEnemy*> targets;
    for (float x : {-1.5f, 0.7f, 2.5f})
        targets.push_back(&EnemyAt(Ahead(x, 10.0f + x)));
    Hold(2.5f + 1.2f);
    ASSERT_EQ(Locks().size(), 3u);
    // One round against three locks: all three missiles must fly and the count must stop at 0
    // instead of going to -2.
    sniper->SetBulletCount(1);
    const Vec3 gun = sniper->Gun()->transform().position();
    sniper->Fire(0.0f);
    EXPECT_EQ(sniper->BulletCount(), 0);
    EXPECT_TRUE(Locks().empty());
    EXPECT_FALSE(sniper->AimedTarget());
    EXPECT_FLOAT_EQ(sniper->GetLastShootTime(), Now());

    std::vector<ProjectileScript*> missiles;
    for (engine::Object* o : runtime->objects())
        if (auto* p = o->GetComponent<ProjectileScript>()) missiles.push_back(p);
    ASSERT_EQ(missiles.size(), 3u);
    for (ProjectileScript* missile : missiles) {
        engine::Transform* target = missile->TargetTransform();
        ASSERT_NE(target, nullptr);
        const Vec3 d = engine::Vector3::Normalize(target->position() - gun);
        // Flight direction and facing are separate: dir runs from the gun to the target, while the
        // model starts one unit above the gun and faces the opposite way.
        EXPECT_LT(engine::Vector3::Distance(missile->dir, d), 1e-5f);
        EXPECT_LT(engine::Vector3::Distance(missile->transform().position(), gun + Vec3(0, 1, 0)), 1e-4f);
        EXPECT_LT(engine::Vector3::Angle(missile->transform().forward(), -d), 0.01f) << "launched backwards";
        EXPECT_EQ(missile->GunType(), WeaponType::Sniper);
        EXPECT_FLOAT_EQ(missile->life, 10.0f);
        EXPECT_FLOAT_EQ(missile->damage, 300.0f);
        EXPECT_FLOAT_EQ(missile->flySpeed, 30.0f);
        EXPECT_FLOAT_EQ(missile->hitForce, 60.0f);
        EXPECT_FLOAT_EQ(missile->explodeRadius, 4.0f);
    }
}

TEST_F(SniperTest, ALockWhoseTargetIsGoneStaysAndLaunchesNothing) {
    StandingEnemy& gone = EnemyAt(Ahead(0.7f, 10.0f));
    EnemyAt(Ahead(-1.5f, 13.0f));
    Hold(2.5f);
    ASSERT_EQ(Locks().size(), 2u);
    // The nearer enemy was locked first, so it is entry 0. Its handle empties, but the entry keeps
    // its place in the list until Fire or StopFire clears it.
    engine::Object::Destroy(gone.EnemyObject());
    Hold(1.3f);
    EXPECT_EQ(Locks().size(), 2u);
    EXPECT_FALSE(Locks()[0].transform);
    sniper->Fire(0.0f);
    EXPECT_EQ(Count("Projectile"), 1);

    Hold(1.3f);
    ASSERT_FALSE(Locks().empty());
    // StopFire clears the list just as Fire does; the lock taken since the shot gives it something
    // to clear.
    sniper->StopFire();
    EXPECT_TRUE(Locks().empty());
}

// The lock area is mapped to the screen of the battle and belongs to its runtime.
class SniperLockAreaTest : public test_support::GameFixture {};

// The area is static, so it outlives any one Sniper. At 480 by 320 each side of (230, 200, 500,
// 250) is halved, and Restart has to bring the full values back or later tests would see the small
// ones.
TEST_F(SniperLockAreaTest, AHalfSizeScreenHalvesTheAreaAndANewRuntimeStartsItAfresh) {
    StartGame();
    engine::Screen::SetResolution(480, 320);
    Sniper sniper;
    sniper.Init();  // no battle: the weapon stays inert, but the area is mapped
    EXPECT_EQ(Sniper::LockAreaRect(), engine::Rect(115, 100, 250, 125));
    Restart();
    EXPECT_EQ(Sniper::LockAreaRect(), engine::Rect(230, 200, 500, 250));
}

}  // namespace
