#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "WeaponArenaFixture.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Physics.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Renderer.hpp"
#include "weapons/LaserGun.hpp"
#include "weapons/LaserTrembleScript.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;
using test_support::StandingEnemy;

constexpr int kWallsAndFloors = (1 << 11) | (1 << 15);

// The Laser in hand: damage 90 every 0.1 s, 200 units of ammunition; the reticle sits on the middle
// wall, 19 units ahead.
class LaserGunTest : public test_support::WeaponArenaFixture {
protected:
    void SetUp() override {
        WeaponArenaFixture::SetUp();
        laser = EnterWithKind<LaserGun>("Laser");
        ASSERT_NE(laser, nullptr);
    }
    Vec3 Eye() { return Camera().CameraTransform()->position(); }
    Vec3 Look() { return Camera().CameraTransform()->forward(); }
    Vec3 Muzzle() { return laser->MuzzleFlash()->transform().position(); }
    // Where the reticle's ray meets the first wall or floor.
    Vec3 WallPoint() {
        const auto hit = engine::Physics::Raycast(Eye(), Look(), 1000.0f, kWallsAndFloors);
        return hit ? hit->point : Vec3(0, 0, 0);
    }
    engine::Object* Beam() { return laser->LaserObj(); }
    // Holds fire for `frames` of `dt`, with ammunition for them, and lets go: the beam is gone after.
    void HoldFireFor(int frames, float dt) {
        laser->SetBulletCount(200);
        HoldFire(true);
        StepFrames(frames, dt);
        HoldFire(false);
        StepFrames(1, dt);
        ASSERT_EQ(Beam(), nullptr);
    }
    // Takes the enemies and their models away, before the next case.
    void RemoveEnemies(float dt) {
        for (const auto& entry : Battle().GetEnemies())
            engine::Object::Destroy(entry.second->EnemyObject());
        Battle().GetEnemies().clear();  // the table owns the enemies
        StepFrames(1, dt);
    }
    bool FlashShown() {
        return laser->MuzzleFlash()->GetComponentInChildren<engine::Renderer>(true)->enabled();
    }
    LaserGun* laser = nullptr;
};

TEST_F(LaserGunTest, TheBeamDrainsTwentyUnitsASecondAtAnyFrameRate) {
    struct Case {
        float dt;
        int frames;  // 2.033 s
        int left;    // of 200: 159.33 cut to a whole number
    };
    const Case cases[] = {{1.0f / 60.0f, 122, 159}, {1.0f / 30.0f, 61, 159}, {1.0f / 60.0f, 600, 0}};
    for (const Case& c : cases) {
        laser->SetBulletCount(200);
        laser->FireUpdate(c.dt);
        EXPECT_EQ(laser->BulletCount(), 200) << "nothing drains without a beam";
        laser->Fire(0.0f);
        for (int i = 0; i < c.frames; ++i)
            laser->FireUpdate(c.dt);
        EXPECT_EQ(laser->BulletCount(), c.left) << c.dt << " x " << c.frames;
        laser->StopFire();
    }
    // Half a unit left counts as none.
    laser->SetBulletCount(1);
    laser->Fire(0.0f);
    laser->FireUpdate(0.025f);
    EXPECT_EQ(laser->BulletCount(), 0);
    EXPECT_FALSE(laser->HaveBullets());
    EXPECT_EQ(Beam(), nullptr) << "running dry stops the beam";
}

TEST_F(LaserGunTest, TheBeamStretchesToTheWallThroughTheEnemiesAlongIt) {
    const Vec3 wall = WallPoint();
    const Vec3 from = Muzzle();
    StandingEnemy& first = EnemyAt(from + (wall - from) * 0.35f);
    StandingEnemy& second = EnemyAt(from + (wall - from) * 0.7f);
    laser->Fire(0.0f);
    ASSERT_NE(Beam(), nullptr);
    ProjectileScript* beam = Beam()->GetComponent<ProjectileScript>();
    EXPECT_EQ(beam->GunType(), WeaponType::LaserGun);
    EXPECT_FLOAT_EQ(beam->damage, 90.0f);
    EXPECT_FLOAT_EQ(beam->life, 8.0f);
    EXPECT_FLOAT_EQ(beam->hitForce, 0.0f);
    EXPECT_FLOAT_EQ(beam->explodeRadius, 0.0f);
    EXPECT_FLOAT_EQ(beam->flySpeed, 40.0f);
    EXPECT_TRUE(FlashShown());
    const float toTheWall = engine::Vector3::Distance(from, wall) / 60.0f;
    // Made, the beam already reaches the wall and no farther.
    EXPECT_EQ(Beam()->transform().position(), from);
    EXPECT_NEAR(Beam()->transform().localScale().z, toTheWall, 1e-4f);

    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_EQ(Beam()->transform().position(), from);
    EXPECT_LT(engine::Vector3::Angle(Beam()->transform().forward(), wall - from), 0.01f);
    EXPECT_NEAR(Beam()->transform().localScale().z, toTheWall, 1e-4f)
        << "the 60-unit beam reaches the wall, past the enemies";
    // Between the gun's frames the beam stays where the gun put it: it takes no flight steps.
    StepFrames(2);
    EXPECT_EQ(Beam()->transform().position(), from);
    for (StandingEnemy* enemy : {&first, &second}) {
        ASSERT_EQ(enemy->hits.size(), 1u);
        EXPECT_FLOAT_EQ(enemy->hits[0].damage, 90.0f);
        EXPECT_EQ(enemy->hits[0].type, WeaponType::LaserGun);
        EXPECT_FALSE(enemy->hits[0].critical);
        EXPECT_EQ(enemy->hits[0].force, Vec3(0, 0, 0));
    }
}

TEST_F(LaserGunTest, WithNothingToMeetTheBeamKeepsItsLastLength) {
    Camera().angelV = 40.0f;  // up into the sky
    StepFrames(1);
    laser->Fire(0.0f);
    const Vec3 scale = Beam()->transform().localScale();
    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Beam()->transform().localScale().z, scale.z);
    Camera().angelV = -3.0f;
    StepFrames(1);
    laser->FireUpdate(1.0f / 60.0f);
    const float onTheWall = Beam()->transform().localScale().z;
    EXPECT_LT(onTheWall, 0.5f);
    Camera().angelV = 40.0f;
    StepFrames(1);
    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Beam()->transform().localScale().z, onTheWall);
}

TEST_F(LaserGunTest, HitSparksShowEveryFewHundredthsButNotWithinThreeUnitsOfTheCamera) {
    laser->Fire(0.0f);
    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_EQ(Count("LaserHit"), 1);
    const Vec3 spark = engine::Object::Find("LaserHit")->transform().position();
    const Vec3 wall = WallPoint();
    EXPECT_LT(engine::Vector3::Distance(spark, wall - engine::Vector3::Normalize(wall - Muzzle())), 1e-3f)
        << "one unit short of the wall";
    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_EQ(Count("LaserHit"), 1) << "not again within 0.03 s";
    StepFrames(2);
    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_EQ(Count("LaserHit"), 2);

    // An awning just in front of the camera (the camera's own sight ray looks for walls only).
    Block("Awning", 15, Eye() + Look() * 1.2f, {3, 3, 0.2f});
    StepFrames(20);
    const int before = Count("LaserHit");
    for (int i = 0; i < 5; ++i) {
        StepFrames(3);
        laser->FireUpdate(1.0f / 60.0f);
    }
    EXPECT_EQ(Count("LaserHit"), before);
}

TEST_F(LaserGunTest, ReleasingRemovesTheBeamAtOnceAndSilencesTheGun) {
    laser->Fire(0.0f);
    StepFrames(12);  // past the interval
    laser->FireUpdate(1.0f / 60.0f);
    EXPECT_EQ(SoundsStarted("Shot_Laser"), 1);
    engine::Handle<engine::Object> beam(Beam());
    laser->StopFire();
    EXPECT_EQ(Beam(), nullptr);
    EXPECT_TRUE(beam->destroyRequested());
    EXPECT_FALSE(laser->Gun()->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(FlashShown());
    StepFrames(1);
    EXPECT_FALSE(beam);
}

TEST_F(LaserGunTest, ABeamLastsEightSecondsAndTheNextShotMakesANewOne) {
    laser->Fire(0.0f);
    engine::Handle<engine::Object> first(Beam());
    for (int i = 0; i < 60 * 8 + 6; ++i) {
        StepFrames(1);
        laser->FireUpdate(1.0f / 60.0f);
    }
    EXPECT_FALSE(first);
    EXPECT_EQ(Beam(), nullptr);
    laser->Fire(0.0f);
    ASSERT_NE(Beam(), nullptr);
}

TEST_F(LaserGunTest, HeldOnAnEnemyTheBeamHurtsItOncePerIntervalWithoutTheBuff) {
    const Vec3 wall = WallPoint();
    StandingEnemy& enemy = EnemyAt(Muzzle() + (wall - Muzzle()) * 0.5f);
    WoodBoxScript& box = WoodBoxAt(wall + Vec3(0, -0.3f, -1.5f));
    ThePlayer().OnPickUp(ItemType::Power);
    HoldFire(true);
    StepFrames(61);
    HoldFire(false);
    StepFrames(1);
    EXPECT_EQ(Beam(), nullptr);
    // The entry hit, then one every interval strictly over 0.1 s (7 frames) while the gun is in hand.
    EXPECT_GE(enemy.hits.size(), 8u);
    EXPECT_LE(enemy.hits.size(), 10u);
    for (const StandingEnemy::Hit& hit : enemy.hits)
        EXPECT_FLOAT_EQ(hit.damage, 90.0f) << "the buff does not raise the laser";
    const float taken = 1000.0f - box.hp;
    EXPECT_GT(taken, 0.0f);
    EXPECT_FLOAT_EQ(std::fmod(taken, 90.0f), 0.0f) << "boxes take the plain damage too";
    EXPECT_GT(Count("LaserHit"), 5) << "the lasting hits show on the enemy";
}

// At 30 frames a second some frames hold two physics steps, and the beam meets the enemy in both.
TEST_F(LaserGunTest, HeldOnAnEnemyTheBeamHurtsItAtTheSameRateAtAnyFrameRate) {
    struct Case {
        float dt;
        int frames;  // 2 s
        int hits;    // the entry hit, then one each time the interval ends in a frame with a physics step
    };
    // The interval of 0.1 s, strictly, ends every 7th frame at 60 a second (two of the 17 in frames
    // without a physics step) and every 4th at 30 (15 of them).
    const Case cases[] = {{1.0f / 60.0f, 120, 16}, {1.0f / 30.0f, 60, 16}};
    const Vec3 wall = WallPoint();
    for (const Case& c : cases) {
        StandingEnemy& enemy = EnemyAt(Muzzle() + (wall - Muzzle()) * 0.5f);
        HoldFireFor(c.frames, c.dt);
        EXPECT_EQ(static_cast<int>(enemy.hits.size()), c.hits) << c.dt;
        RemoveEnemies(c.dt);
    }
}

// However near the muzzle or the wall an enemy stands, and at any frame rate, the held beam hurts it on
// entry and then once per interval: the beam stays where the gun holds it.
TEST_F(LaserGunTest, HeldOnAnEnemyAtAnyRangeTheBeamHurtsItAtTheDesignedRate) {
    struct Case {
        float along;  // units from the muzzle to the enemy's middle; negative: from the wall
        float dt;
        int frames;  // 4 s
        int hits;
    };
    // The entry hit, then one each time the interval of 0.1 s, strictly, has passed at a physics step:
    // every 7th frame at 60 a second (some of them in frames without a physics step), every 5th or 6th
    // at 50 (as the clock's float sums fall on either side of 0.1), every 4th at 30. Before, the
    // beam flew 1.3 units ahead between the gun's frames: 87, 99 and 1 hits half a unit from the muzzle.
    const Case cases[] = {
        {0.5f, 1.0f / 60.0f, 240, 32},  {0.5f, 1.0f / 50.0f, 200, 35},  {0.5f, 1.0f / 30.0f, 120, 32},
        {1.0f, 1.0f / 60.0f, 240, 33},  {1.0f, 1.0f / 30.0f, 120, 32},  {-1.0f, 1.0f / 60.0f, 240, 31},
        {-1.0f, 1.0f / 50.0f, 200, 38}, {-1.0f, 1.0f / 30.0f, 120, 33},
    };
    const Vec3 wall = WallPoint();
    const Vec3 toWall = engine::Vector3::Normalize(wall - Muzzle());
    for (const Case& c : cases) {
        StandingEnemy& enemy =
            EnemyAt(c.along > 0.0f ? Muzzle() + toWall * c.along : wall + toWall * c.along);
        HoldFireFor(c.frames, c.dt);
        EXPECT_EQ(static_cast<int>(enemy.hits.size()), c.hits)
            << c.along << " units at " << 1.0f / c.dt << " fps";
        RemoveEnemies(c.dt);
    }
}

// An enemy at the beam's edge, its near face 0.02 inside the trigger's half width of 0.15, is hurt as
// often as one on its axis, both in the beam at once. Before, the trigger flickered with the drawn beam,
// between half widths of 0.1 and 0.2, and the edge enemy came and went: 25, 25 and 19 hits where the
// middle took 32, 35 and 32 while a return waited for the interval, 39, 37 and 28 without that wait.
TEST_F(LaserGunTest, HeldOnEnemiesAtTheBeamsMiddleAndAtItsEdgeTheBeamHurtsThemAlike) {
    struct Case {
        float dt;
        int frames;  // 4 s
        int hits;    // the entry hit, then one each time the interval has passed at a physics step
    };
    const Case cases[] = {{1.0f / 60.0f, 240, 32}, {1.0f / 50.0f, 200, 35}, {1.0f / 30.0f, 120, 32}};
    const Vec3 wall = WallPoint();
    // Turned as the beam is, so that the edge enemy's near face runs along the beam's side.
    const engine::Quat along = engine::Quaternion::LookRotation(wall - Muzzle());
    const Vec3 right = along * Vec3(1, 0, 0);
    for (const Case& c : cases) {
        StandingEnemy& middle = EnemyAt(Muzzle() + (wall - Muzzle()) * 0.35f);
        StandingEnemy& edge = EnemyAt(Muzzle() + (wall - Muzzle()) * 0.7f + right * (0.5f + 0.13f));
        for (StandingEnemy* enemy : {&middle, &edge})
            enemy->EnemyObject()->transform().SetRotation(along);
        HoldFireFor(c.frames, c.dt);
        EXPECT_EQ(static_cast<int>(middle.hits.size()), c.hits) << "the middle at " << 1.0f / c.dt << " fps";
        EXPECT_EQ(static_cast<int>(edge.hits.size()), c.hits) << "the edge at " << 1.0f / c.dt << " fps";
        RemoveEnemies(c.dt);
    }
}

// An enemy is hurt as it enters the beam, once per interval while it stays, and again at once when it
// leaves and comes back, however short the time since its last hit.
TEST_F(LaserGunTest, AnEnemyIsHurtOnEntryOncePerIntervalWhileItStaysAndAgainOnItsReturn) {
    const Vec3 wall = WallPoint();
    const Vec3 inTheBeam = Muzzle() + (wall - Muzzle()) * 0.5f;
    const Vec3 out = inTheBeam + Vec3(0, 4.0f, 0);
    StandingEnemy& enemy = EnemyAt(out);
    HoldFire(true);
    StepFrames(3);
    ASSERT_NE(Beam(), nullptr);
    EXPECT_EQ(enemy.hits.size(), 0u);

    enemy.EnemyObject()->transform().SetPosition(inTheBeam);
    StepFrames(2);  // two frames hold at least one physics step
    EXPECT_EQ(enemy.hits.size(), 1u) << "hurt as it enters";

    StepFrames(60);  // 1 s: an interval of 0.1 s, strictly, ends every 7th frame
    EXPECT_GE(enemy.hits.size(), 8u) << "once per interval while it stays";
    EXPECT_LE(enemy.hits.size(), 10u) << "once per interval while it stays";

    // Out just after a hit while it stayed, back in 0.07 s after that hit: hurt again at once.
    const std::size_t stayed = enemy.hits.size();
    for (int i = 0; i < 10 && enemy.hits.size() == stayed; ++i)
        StepFrames(1);
    ASSERT_EQ(enemy.hits.size(), stayed + 1);
    enemy.EnemyObject()->transform().SetPosition(out);
    StepFrames(2);
    enemy.EnemyObject()->transform().SetPosition(inTheBeam);
    StepFrames(2);
    EXPECT_EQ(enemy.hits.size(), stayed + 2) << "hurt again as it comes back";
    HoldFire(false);
    StepFrames(1);
}

// Every return into the beam hurts, at any frame rate. The interval outlasts the test, so entries alone
// hurt; the enemy is in the beam for two frames in seven, which hold a physics step at every frame rate,
// and is hurt within them.
TEST_F(LaserGunTest, AnEnemyIsHurtOnEveryEntryIntoTheBeamAtAnyFrameRate) {
    struct Case {
        float dt;
        int frames;  // 4 s
        int entries;
    };
    const Case cases[] = {{1.0f / 60.0f, 240, 34}, {1.0f / 50.0f, 200, 28}, {1.0f / 30.0f, 120, 17}};
    const Vec3 wall = WallPoint();
    const Vec3 inTheBeam = Muzzle() + (wall - Muzzle()) * 0.5f;
    const Vec3 out = inTheBeam + Vec3(0, 4.0f, 0);
    for (const Case& c : cases) {
        StandingEnemy& enemy = EnemyAt(out);
        laser->SetBulletCount(200);
        laser->SetAttackFrequency(0.1f);
        HoldFire(true);
        for (int i = 0; i < 10 && !Beam(); ++i)
            StepFrames(1, c.dt);
        ASSERT_NE(Beam(), nullptr);
        laser->SetAttackFrequency(100.0f);
        int entries = 0, late = 0;
        for (int i = 0; i < c.frames; ++i) {
            const bool in = i % 7 >= 5;
            entries += i % 7 == 5;
            enemy.EnemyObject()->transform().SetPosition(in ? inTheBeam : out);
            StepFrames(1, c.dt);
            late += i % 7 == 6 && static_cast<int>(enemy.hits.size()) != entries;
        }
        HoldFire(false);
        StepFrames(1, c.dt);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(static_cast<int>(enemy.hits.size()), c.entries) << 1.0f / c.dt << " fps";
        EXPECT_EQ(late, 0) << "entries not hurt within their two frames at " << 1.0f / c.dt << " fps";
        RemoveEnemies(c.dt);
    }
}

// With an interval shorter than a frame, a frame of two physics steps meets an enemy twice, entering and
// staying or staying twice: one beam still hurts it once a frame.
TEST_F(LaserGunTest, OneBeamHurtsAnEnemyAtMostOnceAFrame) {
    const Vec3 wall = WallPoint();
    const Vec3 inTheBeam = Muzzle() + (wall - Muzzle()) * 0.5f;
    StandingEnemy& enemy = EnemyAt(inTheBeam + Vec3(0, 4.0f, 0));
    laser->SetAttackFrequency(0.01f);
    HoldFire(true);
    StepFrames(3, 1.0f / 30.0f);
    ASSERT_NE(Beam(), nullptr);
    enemy.EnemyObject()->transform().SetPosition(inTheBeam);
    int twoSteps = 0;
    for (int i = 0; i < 60; ++i) {  // 2 s, every frame with a physics step, two in two thirds of them
        const std::uint64_t steps = runtime->physics().stepCount();
        StepFrames(1, 1.0f / 30.0f);
        twoSteps += runtime->physics().stepCount() - steps == 2;
        ASSERT_EQ(static_cast<int>(enemy.hits.size()), i + 1) << "frame " << i;
    }
    EXPECT_EQ(twoSteps, 40);
    HoldFire(false);
    StepFrames(1, 1.0f / 30.0f);
}

// An enemy's model back from the pool as another enemy, while the same beam lasts, is hurt on entry
// as any newcomer.
TEST_F(LaserGunTest, APooledModelHandedToANewEnemyIsHurtOnItsEntry) {
    const Vec3 wall = WallPoint();
    const Vec3 inTheBeam = Muzzle() + (wall - Muzzle()) * 0.5f;
    const Vec3 out = inTheBeam + Vec3(0, 4.0f, 0);
    StandingEnemy& first = EnemyAt(inTheBeam);
    engine::Object* model = first.EnemyObject();
    HoldFire(true);
    for (int i = 0; i < 10 && first.hits.empty(); ++i)
        StepFrames(1);
    ASSERT_EQ(first.hits.size(), 1u);
    model->transform().SetPosition(out);
    StepFrames(2);
    // The model goes to a new enemy of the same name, which walks into the beam at once.
    auto next = std::make_shared<StandingEnemy>(model);
    Battle().GetEnemies()[model->name()] = next;
    model->transform().SetPosition(inTheBeam);
    StepFrames(2);
    EXPECT_EQ(next->hits.size(), 1u);
    HoldFire(false);
    StepFrames(1);
}

// A new beam reaches no farther than the wall from its first frame.
TEST_F(LaserGunTest, ABeamNeverHurtsAnEnemyBehindTheWall) {
    const Vec3 wall = WallPoint();
    const Vec3 toWall = engine::Vector3::Normalize(wall - Muzzle());
    StandingEnemy& behind = EnemyAt(wall + toWall * 15.0f);
    for (int press = 0; press < 3; ++press) {
        HoldFire(true);
        StepFrames(10);
        HoldFire(false);
        StepFrames(10);
    }
    EXPECT_EQ(behind.hits.size(), 0u);
}

TEST_F(LaserGunTest, ABeamTouchingAnEnemyWhileTheLaserIsNotInHandHurtsOnlyOnEntry) {
    ThePlayer().ChangeWeapon(Loadout("MP5"));
    StandingEnemy& enemy = EnemyAt(Ahead(0.0f, 10.0f));
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    engine::Object* beam =
        engine::Object::Instantiate(rc->laser, Ahead(0.0f, 8.0f), engine::Quaternion::Identity);
    auto* script = beam->GetComponent<ProjectileScript>();
    script->damage = 90.0f;
    script->SetGunType(WeaponType::LaserGun);
    StepFrames(30);
    EXPECT_EQ(enemy.hits.size(), 1u);
}

// Only the drawn beam flickers, as the whole beam did when the flicker sat on it with the child drawn at
// 20 times its width: over widths of 0.2 to 0.4 at 2 units a second, turning at the bounds. The trigger
// keeps its width of 0.3, and the gun's stretch of the beam's length still carries the drawn beam from
// the muzzle to the wall.
TEST_F(LaserGunTest, TheDrawnBeamFlickersAsBeforeWhileTheTriggerKeepsOneWidth) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 50.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(1.0f / dt);
        laser->Fire(0.0f);
        ASSERT_NE(Beam(), nullptr);
        const engine::Transform& root = Beam()->transform();
        const engine::Transform* drawn = root.Find("Beam");
        ASSERT_NE(drawn, nullptr);
        const auto* trigger = Beam()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        // World sizes from the scales (the drawn beam is not turned within the beam); points this far
        // from the origin would lose the digits.
        EXPECT_NEAR(drawn->lossyScale().x, 0.3f, 1e-5f);
        const Vec3 wall = WallPoint();
        const float step = 2.0f * dt;
        float width = drawn->lossyScale().x, narrowest = width, widest = width;
        int turns = 0;
        for (int i = 0; i < static_cast<int>(2.0f / dt); ++i) {
            StepFrames(1, dt);
            laser->FireUpdate(dt);
            const float now = drawn->lossyScale().x;
            const float change = std::fabs(now - width);
            if (change < 1e-5f) {
                ++turns;
                EXPECT_TRUE(width < 0.2f + 1e-4f || width > 0.4f - 1e-4f) << "a turn at " << width;
            } else {
                EXPECT_NEAR(change, step, 1e-4f) << "frame " << i;
            }
            width = now;
            narrowest = std::min(narrowest, width);
            widest = std::max(widest, width);
            EXPECT_NEAR(drawn->lossyScale().y, 0.3f, 1e-5f);
            EXPECT_NEAR(root.lossyScale().x * trigger->size().x, 0.3f, 1e-6f) << "the trigger's width";
            EXPECT_NEAR(root.lossyScale().y * trigger->size().y, 0.3f, 1e-6f) << "the trigger's height";
            EXPECT_NEAR(drawn->lossyScale().z, engine::Vector3::Distance(Muzzle(), wall), 1e-3f);
            EXPECT_LT(engine::Vector3::Distance(drawn->position(), (Muzzle() + wall) * 0.5f), 2e-3f);
        }
        // A step may carry the width past a bound by up to one frame's change.
        EXPECT_GT(narrowest, 0.2f - step - 1e-4f);
        EXPECT_LT(narrowest, 0.2f + 1e-4f);
        EXPECT_GT(widest, 0.4f - 1e-4f);
        EXPECT_LT(widest, 0.4f + step + 1e-4f);
        EXPECT_GE(turns, 8) << "2 s of swings of 0.1 s each way";
        laser->StopFire();
        StepFrames(1, dt);
    }
}

// The flicker: only the scale's x swings, at its speed, turning at the bounds.
class LaserTrembleTest : public test_support::GameFixture {};

TEST_F(LaserTrembleTest, TheWidthSwingsBetweenItsBounds) {
    const float widths[] = {0.007f, 0.007f, 0.012f, 0.017f, 0.022f, 0.022f, 0.017f};
    engine::Object* beam = runtime->CreateObject("Beam");
    beam->transform().SetLocalScale({0.012f, 0.3f, 2.0f});
    beam->AddComponent<LaserTrembleScript>();
    for (const float width : widths) {
        StepFrames(1, 0.05f);  // 0.005 a frame at 0.1 a second
        EXPECT_NEAR(beam->transform().localScale().x, width, 1e-5f);
        EXPECT_FLOAT_EQ(beam->transform().localScale().y, 0.3f);
        EXPECT_FLOAT_EQ(beam->transform().localScale().z, 2.0f);
    }
}

}  // namespace
