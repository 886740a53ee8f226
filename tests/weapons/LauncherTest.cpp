/*
 * Fires a rocket launcher and a grenade rifle in a weapon arena and checks where they aim, what
 * the projectile carries and what follows as frames pass. Each test calls Enter first, because the
 * rpg pointer is null until then. A shot goes through Fire, which leaves its aim in AimTarget; the
 * tests then find the projectile by object name, compare it with a direction they work out
 * themselves, and step frames.
 */
#include <gtest/gtest.h>

#include "WeaponArenaFixture.hpp"
#include "core/Constants.hpp"
#include "engine/Physics.hpp"
#include "weapons/GrenadeRifle.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/RocketLauncher.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;

constexpr int kAimMask = (1 << 9) | (1 << 11) | (1 << 15);

// The RPG-7 in hand: damage 250, range 6, rockets at 25 units a second.
class LauncherTest : public test_support::WeaponArenaFixture {
protected:
    void Enter(bool topDown = false) {
        rpg = EnterWithKind<RocketLauncher>("RPG-7", topDown);
        ASSERT_NE(rpg, nullptr);
    }
    // Null when no object has that name. The grenade's object has it too, so this finds whichever
    // of the two was fired.
    ProjectileScript* TheRocket() {
        engine::Object* rocket = engine::Object::Find("Projectile");
        return rocket ? rocket->GetComponent<ProjectileScript>() : nullptr;
    }
    RocketLauncher* rpg = nullptr;
};

TEST_F(LauncherTest, ARocketLeavesTheGunForWhatTheReticleCoversAndExplodesThere) {
    Enter();
    const engine::Transform& eye = *Camera().CameraTransform();
    const auto wall = engine::Physics::Raycast(eye.position(), eye.forward(), 1000.0f, kAimMask);
    ASSERT_TRUE(wall) << "the reticle sits on the middle wall";
    const int bullets = rpg->BulletCount();
    rpg->Fire(0.0f);
    EXPECT_EQ(rpg->BulletCount(), bullets - 1);
    EXPECT_FLOAT_EQ(rpg->GetLastShootTime(), Now());
    EXPECT_LT(engine::Vector3::Distance(rpg->AimTarget(), wall->point), 0.01f);

    ProjectileScript* rocket = TheRocket();
    ASSERT_NE(rocket, nullptr);
    const Vec3 gun = rpg->Gun()->transform().position();
    // The reticle's ray starts at the eye but the rocket starts at the gun, so the two lines
    // differ and meet only at the wall point.
    const Vec3 d = engine::Vector3::Normalize(wall->point - gun);
    EXPECT_EQ(rocket->transform().position(), gun);
    EXPECT_LT(engine::Vector3::Angle(rocket->transform().forward(), d), 0.01f);
    EXPECT_LT(engine::Vector3::Distance(rocket->dir, d), 1e-5f);
    EXPECT_EQ(rocket->GunType(), WeaponType::RocketLauncher);
    EXPECT_FLOAT_EQ(rocket->flySpeed, 25.0f);
    EXPECT_FLOAT_EQ(rocket->explodeRadius, 6.0f);
    EXPECT_FLOAT_EQ(rocket->life, 8.0f);
    EXPECT_FLOAT_EQ(rocket->hitForce, 30.0f);
    EXPECT_FLOAT_EQ(rocket->damage, 250.0f);

    // The handle turns false once the object is destroyed, which ends the loop below; the raw
    // rocket pointer must not be used after that.
    engine::Handle<engine::Object> handle(&rocket->object());
    const float distance = engine::Vector3::Distance(gun, wall->point);
    for (int i = 0; i < 120 && handle; ++i)
        StepFrames(1);
    EXPECT_FALSE(handle);
    // The flight is timed from 1 s on the clock: for 19 units the bound is 1 + 0.76 - 0.1 = 1.66
    // s. The 0.1 s of slack is worth 2.5 units of flight.
    EXPECT_GT(Now(), 1.0f + distance / 25.0f - 0.1f) << "it flew there at its speed";
    engine::Object* blast = engine::Object::Find("RocketExplosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(engine::Vector3::Distance(blast->transform().position(), wall->point), 1.0f);
    EXPECT_EQ(blast->transform().localScale(), Vec3(5, 5, 5))
        << "drawn at its template's size, not the reach";
    EXPECT_EQ(ThePlayer().LastHitPosition(), blast->transform().position());
}

TEST_F(LauncherTest, ARocketAtTheWallAheadIsALocalBlast) {
    Enter();
    const engine::Transform& eye = *Camera().CameraTransform();
    const auto wall = engine::Physics::Raycast(eye.position(), eye.forward(), 1000.0f, kAimMask);
    ASSERT_TRUE(wall);
    // Only x and z come from the wall; the height is the player's, so that the enemy placed from
    // this point stands level with the player.
    const Vec3 impact(wall->point.x, Body().y, wall->point.z);
    // Beside the rocket's path, so that none of them stops it.
    auto& byTheWall = EnemyAt(impact + Vec3(1.5f, 0, -1));
    auto& leftOfThePlayer = EnemyAt(Ahead(-2, 0));
    auto& rightOfThePlayer = EnemyAt(Ahead(2, 0));
    auto& behindThePlayer = EnemyAt(Ahead(0, -2));
    // With the wall 19 units ahead, this one is 9 short of it and 4 aside, about 9.8 from the
    // blast and so outside the range of 6.
    auto& halfwayOff = EnemyAt(Ahead(-4, 10));
    rpg->Fire(0.0f);
    engine::Handle<engine::Object> rocket(&TheRocket()->object());
    for (int i = 0; i < 120 && rocket; ++i)
        StepFrames(1);
    // Without this, the empty hit lists below could just mean that the rocket was still flying.
    ASSERT_FALSE(rocket);
    ASSERT_EQ(byTheWall.hits.size(), 1u) << "it stood 1.8 units from the blast";
    EXPECT_FLOAT_EQ(byTheWall.hits[0].damage, 250.0f);
    EXPECT_TRUE(byTheWall.hits[0].critical);
    for (const auto* far : {&leftOfThePlayer, &rightOfThePlayer, &behindThePlayer, &halfwayOff})
        EXPECT_TRUE(far->hits.empty()) << "a blast 19 units ahead reached " << far->Name();
}

TEST_F(LauncherTest, WithTheTopDownCameraRocketsFlyWhereThePlayerFaces) {
    Enter(true);
    ASSERT_EQ(Camera().GetCameraType(), CameraType::TopWatchingCamera);
    const Vec3 from = Body() + Vec3(0, 0.5f, 0);
    rpg->Fire(0.0f);
    EXPECT_NEAR(rpg->AimTarget().x, from.x, 1e-3f);
    EXPECT_NEAR(rpg->AimTarget().y, from.y, 1e-3f);
    EXPECT_NEAR(rpg->AimTarget().z, -0.75f, 1e-3f) << "the middle wall's face";

    // With nothing ahead the aim is 1000 units along the player's facing, not into the floor under the
    // camera that looks down.
    for (const char* wall : {"Wall_Middle", "Wall_North"})
        engine::Object::Find(wall)->SetActive(false);
    // No time has passed since the first shot, yet this call aims afresh.
    rpg->Fire(0.0f);
    EXPECT_LT(engine::Vector3::Distance(rpg->AimTarget(), from + Vec3(0, 0, 1000)), 0.01f);
}

// The grenade rifle works, though the factory makes no weapon of its kind.
TEST_F(LauncherTest, TheGrenadeRifleLobsAGrenadeAtMostOnceInItsIntervalWithoutSpending) {
    Enter();
    // A local object beside the RPG-7 that Enter put in hand. The RPG-7 is not fired here, so the
    // one projectile around is the grenade.
    GrenadeRifle grenades;
    grenades.SetName("M4");
    grenades.Init();
    ASSERT_TRUE(grenades.IsBattleReady());
    EXPECT_EQ(grenades.GrenadeCount(), 10);
    EXPECT_EQ(grenades.MaxCapacity(), 100);
    EXPECT_EQ(grenades.Capacity(), 10);
    EXPECT_FLOAT_EQ(grenades.AttackFrequency(), 1.5f);
    // Past the 1.5 s interval, so that the first shot is not held back.
    AdvanceTo(1.6f);
    grenades.Fire(0.0f);
    ProjectileScript* grenade = TheRocket();
    ASSERT_NE(grenade, nullptr);
    const Vec3 gun = grenades.Gun()->transform().position();
    // Aimed at twice the height of the point under the reticle, so all but straight up.
    const Vec3 lobbed(grenades.AimTarget().x, grenades.AimTarget().y * 2.0f, grenades.AimTarget().z);
    // The doubling applies to world height, not height above the gun. A d.y over 0.99 means the
    // climb is at least seven times the sideways distance.
    const Vec3 d = engine::Vector3::Normalize(lobbed - gun);
    EXPECT_GT(d.y, 0.99f);
    EXPECT_LT(engine::Vector3::Distance(grenade->dir, d), 1e-5f);
    EXPECT_LT(engine::Vector3::Distance(grenade->transform().position(), gun + Vec3(0, 0.5f, 0) + d * 0.1f),
              1e-4f);
    // The model faces backwards along its own direction.
    EXPECT_LT(engine::Vector3::Angle(grenade->transform().forward(), -d), 0.01f);
    EXPECT_EQ(grenade->GunType(), WeaponType::GrenadeRifle);
    EXPECT_FLOAT_EQ(grenade->explodeRadius, 5.0f);
    EXPECT_FLOAT_EQ(grenade->flySpeed, 50.0f);
    EXPECT_FLOAT_EQ(grenade->hitForce, 10.0f);
    EXPECT_EQ(grenades.GrenadeCount(), 10) << "the count is kept in range, never lowered";

    grenades.Fire(0.0f);
    EXPECT_EQ(Count("Projectile"), 1) << "not again within 1.5 s";
    // No launch speed: it falls from where it appeared.
    const float launched = grenade->transform().position().y;
    // At 60 frames a second this is 0.2 s. Flying along dir at its flySpeed of 50 would have
    // raised it nearly 10 units.
    StepFrames(12);
    EXPECT_LT(grenade->transform().position().y, launched - 0.1f);
}

}  // namespace
