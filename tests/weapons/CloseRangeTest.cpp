/*
 * Fires the two close-range weapons at enemies and boxes placed at chosen distances and angles,
 * and checks who is hit, how hard, and what is seen and heard. Both fixtures enter the arena with
 * their weapon already in hand, and the tests mostly call its fire method directly, so that one
 * call is one blast or one cut. The standing enemies record each hit they take, which lets a test
 * count hits and read their damage, type and force afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WeaponArenaFixture.hpp"
#include "engine/Animation.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Collider.hpp"
#include "engine/Renderer.hpp"
#include "weapons/Saw.hpp"
#include "weapons/ShotGun.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;
using test_support::StandingEnemy;

constexpr float kPi = 3.14159265f;

// The Winchester 1200 in hand: range 6, damage 45, accuracy 50.
class ShotGunTest : public test_support::WeaponArenaFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since taking the weapon in hand needs the arena it
        // prepares.
        WeaponArenaFixture::SetUp();
        shotgun = EnterWithKind<ShotGun>("Winchester 1200");
        ASSERT_NE(shotgun, nullptr);
        // Enough bullets for the 800 blasts of the hit chance test without running dry.
        shotgun->SetBulletCount(5000);
    }
    // `distance` from the player's origin at `degrees` off its facing (positive to the right).
    Vec3 At(float distance, float degrees) {
        // Ahead takes the sideways part first, then the forward part: 6 units at 30 degrees become
        // 3 to the right and about 5.2 forward.
        const float a = degrees * kPi / 180.0f;
        return Ahead(distance * std::sin(a), distance * std::cos(a));
    }
    bool FlashShown() {
        return shotgun->MuzzleFlash()->GetComponentInChildren<engine::Renderer>(true)->enabled();
    }
    ShotGun* shotgun = nullptr;
};

TEST_F(ShotGunTest, TheBandsAndTheConeDecideTheHitChance) {
    struct Case {
        float ranges;   // distance in ranges (6 units)
        float degrees;  // off the facing
        float chance;   // of a hit with accuracy 60
    };
    // Up to one range a hit is certain; the next band has the accuracy as its chance, 60 / 100 =
    // 0.6, and the two after it a half and a quarter of that, 0.3 and 0.15. At four ranges nothing
    // is hit. The cone's edge lies between 29 and 31 degrees to the side.
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f}, {0.9f, 29.0f, 1.0f},  {0.5f, 31.0f, 0.0f},
        {1.5f, 0.0f, 0.6f}, {2.5f, 0.0f, 0.3f},   {3.5f, 0.0f, 0.15f},
        {4.0f, 0.0f, 0.0f}, {0.5f, 180.0f, 0.0f}, {1.5f, -20.0f, 0.6f},
    };
    shotgun->SetAccuracy(60.0f);
    std::vector<StandingEnemy*> enemies;
    for (const Case& c : cases)
        enemies.push_back(&EnemyAt(At(c.ranges * 6.0f, c.degrees)));
    // The chance is measured as a share of many blasts. With 800 independent rolls at 0.6 the
    // share's standard deviation is about 0.017, so the tolerance of 0.05 is nearly three of them.
    constexpr int kBlasts = 800;
    for (int i = 0; i < kBlasts; ++i)
        shotgun->Fire(0.0f);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Case& c = cases[i];
        const float share = static_cast<float>(enemies[i]->hits.size()) / kBlasts;
        EXPECT_NEAR(share, c.chance, 0.05f) << c.ranges << " ranges at " << c.degrees << " degrees";
        for (const StandingEnemy::Hit& hit : enemies[i]->hits) {
            EXPECT_FLOAT_EQ(hit.damage, 45.0f);
            EXPECT_EQ(hit.type, WeaponType::ShotGun);
            EXPECT_TRUE(hit.critical);
            EXPECT_EQ(hit.force, Vec3(0, 0, 0)) << "a blast does not push";
        }
    }
    // A blast costs one bullet however many enemies it hits.
    EXPECT_EQ(shotgun->BulletCount(), 5000 - kBlasts);
}

TEST_F(ShotGunTest, WoodBoxesInFrontWithinTwiceTheRangeTakeTheBlastAtAnyAngle) {
    struct Case {
        float ranges;
        float degrees;
        float hpAfter;  // of 1000, a blast of 45 doubled by the power buff
    };
    // The limit of twice the range is 12 units: 1.9 ranges are 11.4 and inside, 2.1 are 12.6 and
    // outside. A box that is hit loses 45 * 2 = 90 of its 1000.
    const Case cases[] = {
        {1.9f, 45.0f, 910.0f},
        {1.9f, -80.0f, 910.0f},
        {2.1f, 45.0f, 1000.0f},
        {1.0f, 180.0f, 1000.0f},
    };
    std::vector<WoodBoxScript*> boxes;
    for (const Case& c : cases)
        boxes.push_back(&WoodBoxAt(At(c.ranges * 6.0f, c.degrees)));
    // At half a range straight ahead the hit is certain, so a single blast is enough to read the
    // damage.
    StandingEnemy& enemy = EnemyAt(At(3.0f, 0.0f));
    ThePlayer().OnPickUp(ItemType::Power);
    shotgun->Fire(0.0f);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_FLOAT_EQ(boxes[i]->hp, cases[i].hpAfter) << cases[i].ranges << " at " << cases[i].degrees;
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.hits[0].damage, 90.0f) << "the buff doubles the blast";
}

TEST_F(ShotGunTest, FourEnemiesBroughtDownByOneBlastEarnWeaponMaster) {
    struct Case {
        const char* what;
        int weakInCone;      // 30 hit points, within the range ahead
        bool deadAtZero;     // a fourth at 0 that already lies dead
        bool downElsewhere;  // a fourth at 0 behind the player, not yet laid dead
        bool master;
    };
    // The achievement needs four enemies at zero hit points that are not yet in the dead state.
    // One already lying dead does not count, while one brought down elsewhere does, even behind
    // the player.
    const Case cases[] = {
        {"four in the cone", 4, false, false, true},
        {"three, and one already dead", 3, true, false, false},
        {"three, and one brought down by something else", 3, false, true, true},
    };
    for (const Case& c : cases) {
        // The log, the enemies and the achievements all outlive a case. Without these resets an
        // earlier message or fallen enemy could decide a later result.
        runtime->log().ClearCaptured();
        Battle().GetEnemies().clear();
        // The angles run from -20 in steps of 10, so four enemies stand at -20, -10, 0 and 10, all
        // inside the cone and the first band. Their 30 hit points are fewer than the blast's 45.
        for (int i = 0; i < c.weakInCone; ++i)
            EnemyAt(At(3.0f, -20.0f + 10.0f * static_cast<float>(i)), 30.0f);
        if (c.deadAtZero) EnemyAt(At(3.0f, 25.0f), 0.0f).SetState(Enemy::DEAD_STATE);
        if (c.downElsewhere) EnemyAt(At(3.0f, 180.0f), 0.0f);
        GameApp::GetInstance().GetGameState().Achievement() = AchievementState();
        shotgun->Fire(0.0f);
        EXPECT_EQ(LogContains("Achievement: WeaponMaster!"), c.master) << c.what;
    }
}

TEST_F(ShotGunTest, ABlastShowsItsFlashForAFifthOfASecondAndLeavesItsEffects) {
    const int bullets = shotgun->BulletCount();
    shotgun->Fire(0.0f);
    EXPECT_EQ(shotgun->BulletCount(), bullets - 1);
    EXPECT_TRUE(FlashShown());
    EXPECT_TRUE(shotgun->Gun()->GetComponent<engine::Animation>()->IsPlaying("Reload"));
    EXPECT_EQ(Count("ShotgunBullet"), 1);
    engine::Object* fire = engine::Object::Find("ShotgunFire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->transform().parent(), ThePlayer().GetTransform()) << "the blast moves with the player";
    EXPECT_EQ(ThePlayer().LastHitPosition(), Body());
    EXPECT_EQ(SoundsStarted("Shot_Shotgun"), 1);

    StepFrames(6);  // 0.1 s
    shotgun->FireUpdate(0.0f);
    EXPECT_TRUE(FlashShown());
    // 6 + 7 = 13 frames make 0.217 s, past the flash's 0.2 s. The test calls FireUpdate itself
    // after stepping, as it fires without the stick.
    StepFrames(7);
    shotgun->FireUpdate(0.0f);
    EXPECT_FALSE(FlashShown()) << "hidden once 0.2 s have passed";
    shotgun->Fire(0.0f);
    // Stopping hides the flash at once, without waiting for its time to pass.
    shotgun->StopFire();
    EXPECT_FALSE(FlashShown());
    StepFrames(70);
    EXPECT_EQ(Count("ShotgunBullet"), 0) << "the effects remove themselves";
    EXPECT_EQ(Count("ShotgunFire"), 0);
}

// The chainsaw in hand: damage 40 every 0.3 s; its blade's box reaches about 2 units ahead.
class SawTest : public test_support::WeaponArenaFixture {
protected:
    void SetUp() override {
        WeaponArenaFixture::SetUp();
        saw = EnterWithKind<Saw>("Chainsaw");
        ASSERT_NE(saw, nullptr);
    }
    Saw* saw = nullptr;
};

TEST_F(SawTest, TheCutHitsWhatTouchesTheBladeWithPlainDamageAndBoxesWithTheBuff) {
    StandingEnemy& touching = EnemyAt(Ahead(0.0f, 1.5f));
    StandingEnemy& dying = EnemyAt(Ahead(0.4f, 1.6f));
    dying.SetState(Enemy::DEAD_STATE);
    StandingEnemy& away = EnemyAt(Ahead(0.0f, 3.5f));
    WoodBoxScript& box = WoodBoxAt(Ahead(-0.3f, 2.0f));
    WoodBoxScript& farBox = WoodBoxAt(Ahead(3.0f, 1.5f));
    ThePlayer().OnPickUp(ItemType::Power);
    const int bullets = saw->BulletCount();
    // One cut reaches both enemies near the blade, whatever their state, for 40 each. The box in
    // reach loses 40 * 2 = 80, leaving 920, and no bullet is spent.
    saw->Fire(0.0f);

    ASSERT_EQ(touching.hits.size(), 1u);
    EXPECT_FLOAT_EQ(touching.hits[0].damage, 40.0f) << "the buff does not raise the cut on enemies";
    EXPECT_EQ(touching.hits[0].type, WeaponType::Saw);
    EXPECT_TRUE(touching.hits[0].critical);
    EXPECT_EQ(touching.hits[0].force, Vec3(0, 0, 0));
    EXPECT_EQ(dying.hits.size(), 1u) << "the saw cuts enemies in any state";
    EXPECT_TRUE(away.hits.empty());
    EXPECT_FLOAT_EQ(box.hp, 920.0f) << "boxes take the doubled damage";
    EXPECT_FLOAT_EQ(farBox.hp, 1000.0f);
    EXPECT_EQ(saw->BulletCount(), bullets);
    EXPECT_TRUE(saw->HaveBullets());
    EXPECT_FLOAT_EQ(saw->GetLastShootTime(), Now());
    EXPECT_EQ(SoundsStarted("Shot_Chainsaw"), 1);
}

TEST_F(SawTest, ASawModelWithoutItsBladeCutsNothingButKeepsItsInterval) {
    StandingEnemy& touching = EnemyAt(Ahead(0.0f, 1.5f));
    engine::Object::Destroy(saw->Gun()->GetComponentInChildren<engine::Collider>(true));
    // The collider is gone only after a frame has passed, which the next check confirms before the
    // cut.
    StepFrames(1);
    ASSERT_EQ(saw->Gun()->GetComponentInChildren<engine::Collider>(true), nullptr);
    saw->Fire(0.0f);
    EXPECT_TRUE(touching.hits.empty());
    // The time of the cut is recorded even when there is no blade to hit with; otherwise the saw
    // would try again on every frame.
    EXPECT_FLOAT_EQ(saw->GetLastShootTime(), Now());
    EXPECT_FALSE(saw->CouldMakeNextShoot()) << "not again in the next frame";
}

TEST_F(SawTest, HoldingFireCutsOncePerInterval) {
    StandingEnemy& enemy = EnemyAt(Ahead(0.0f, 1.5f));
    const engine::Vec2 fire = ThePlayer().InputController()->ShootThumbCenterToScreen();
    runtime->input().TouchDown(1, fire);
    // An interval of 0.3 s is exactly 18 frames, and since the wait must be longer than that, the
    // next cut comes on the 19th: frames 0, 19, 38 and 57 of these 60.
    StepFrames(60);
    runtime->input().TouchUp(1);
    StepFrames(2);
    // 0.3 s apart, strictly: at 0.0, 0.317, 0.633 and 0.95 s of the second.
    EXPECT_EQ(enemy.hits.size(), 4u);
    EXPECT_EQ(ThePlayer().GetState(), Player::IDLE_STATE);
}

}  // namespace
