/*
 * Fires the hitscan guns of a running arena, the MP5 rifle and the Gatling, by calling `Fire`
 * directly, and checks who is hit, what a shot costs and which pooled effects appear. The aim ray
 * starts at the camera, behind the player, so targets are placed along that ray and not in front
 * of the gun. Results are read from recorded hits, bullet counts, the log and the active objects
 * in the effect pools. Two smaller fixtures follow: one flies a single tracer without a gun, the
 * other enters the arena with a gun model that lacks its bone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArenaFixture.hpp"
#include "Targets.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/DamageProperty.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyState.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Transform.hpp"
#include "waves/WoodBoxScript.hpp"
#include "weapons/AssaultRifle.hpp"
#include "weapons/FireLineScript.hpp"
#include "weapons/MachineGun.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;

using test_support::StandingEnemy;

class RayGunTest : public test_support::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        // The Gatling has to be in the loadout before the arena is entered, or the lookup below
        // finds no such gun.
        EnterArena([](GameState& s) { AddToLoadout(s, "Gatling"); });
        AdvanceTo(Now() + 1.0f);  // past the intervals and clip lengths counted from the clock's start
        // The cast gives null for a gun that is missing or of another type. A fatal failure in
        // `SetUp` keeps the test body from running, so tests can use both pointers unchecked.
        rifle = dynamic_cast<AssaultRifle*>(Loadout("MP5"));
        gatling = dynamic_cast<MachineGun*>(Loadout("Gatling"));
        ASSERT_NE(rifle, nullptr);
        ASSERT_NE(gatling, nullptr);
    }
    float Now() const { return runtime->clock().time(); }
    BaseCameraScript& Camera() { return *Battle().GetCamera(); }
    Vec3 Eye() { return Camera().CameraTransform()->position(); }
    Vec3 Look() { return Camera().CameraTransform()->forward(); }
    Vec3 Feet() { return ThePlayer().GetTransform()->position(); }
    // The point of the aim ray `ahead` units in front of the player (the camera is 3.5 behind it).
    Vec3 OnAim(float ahead) { return Eye() + Look() * ((ahead + 3.5f) / Look().z); }

    // Puts a block on the enemy layer across the aim ray and registers it with the battle under
    // the same name. Both halves matter, because a shot at a block the battle does not know leaves
    // it alone. The battle's map shares ownership, so the returned reference can dangle once the
    // entry is erased.
    StandingEnemy& EnemyAt(float ahead, const char* name = "E_1") {
        auto enemy = std::make_shared<StandingEnemy>(Block(name, 9, OnAim(ahead), {1, 2, 1}));
        Battle().GetEnemies()[name] = enemy;
        return *enemy;
    }
    // The pool keeps its objects and switches them on and off, so what is showing is the active
    // ones and not `Count()`.
    static int Active(const ObjectPool& pool) {
        int count = 0;
        for (std::size_t i = 0; i < pool.Count(); ++i)
            count += pool.ObjectAt(i)->activeSelf();
        return count;
    }
    std::vector<FireLineScript*> ActiveTracers(const ShotEffects& effects) {
        std::vector<FireLineScript*> tracers;
        for (std::size_t i = 0; i < effects.firelineObjectPool.Count(); ++i)
            if (engine::Object* line = effects.firelineObjectPool.ObjectAt(i); line->activeSelf())
                tracers.push_back(line->GetComponent<FireLineScript>());
        return tracers;
    }
    // The frame is needed for the camera to take up the new angle; `Eye` and `Look` read its
    // transform.
    void LookUpIntoTheSky() {
        Camera().angelV = 40.0f;
        StepFrames(1);
    }

    AssaultRifle* rifle = nullptr;
    MachineGun* gatling = nullptr;
};

TEST_F(RayGunTest, TheRifleCountsAHitByRangeOrByTheAccuracyRoll) {
    struct Case {
        float ahead;  // MP5 range is 12
        float accuracy;
        int hits;  // of 20 shots
    };
    // At 6 units the target is within range and is hit even with accuracy 0. At 15 it is out of
    // range and the roll decides: accuracy 0 lets no shot through, 100 lets them all through.
    const Case cases[] = {{6.0f, 0.0f, 20}, {15.0f, 0.0f, 0}, {15.0f, 100.0f, 20}};
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "E_" + std::to_string(++index);
        StandingEnemy& enemy = EnemyAt(c.ahead, name.c_str());
        rifle->SetAccuracy(c.accuracy);
        const int before = rifle->BulletCount();
        // No time passes between these calls, and each still fires and costs a bullet: `Fire`
        // itself does not wait for the gun's interval.
        for (int shot = 0; shot < 20; ++shot)
            rifle->Fire(0.0f);
        EXPECT_EQ(static_cast<int>(enemy.hits.size()), c.hits) << c.ahead << " with accuracy " << c.accuracy;
        EXPECT_EQ(rifle->BulletCount(), before - 20);
        for (const auto& hit : enemy.hits) {
            EXPECT_FLOAT_EQ(hit.damage, 12.0f);
            EXPECT_EQ(hit.type, WeaponType::AssaultRifle);
            EXPECT_NEAR(engine::Vector3::Magnitude(hit.force), 20.0f, 1e-3f);
        }
        // The battle forgets the enemy and its block is switched off, or the one at 6 units would
        // stand in front of the next one at 15.
        Battle().GetEnemies().erase(name);
        engine::Object::Find(name)->SetActive(false);
    }
}

TEST_F(RayGunTest, OneRollDecidesAFarHitAndItsCriticalFlag) {
    StandingEnemy& enemy = EnemyAt(15.0f);
    rifle->SetAccuracy(40.0f);
    for (int shot = 0; shot < 100; ++shot)
        rifle->Fire(0.0f);
    // About 40 of the 100 shots should hit at accuracy 40; the wide bounds leave room for chance.
    EXPECT_GT(enemy.hits.size(), 10u);
    EXPECT_LT(enemy.hits.size(), 70u);
    // A far hit counts only for rolls 0..39, and those are all below the critical 70.
    for (const auto& hit : enemy.hits)
        EXPECT_TRUE(hit.critical);
}

TEST_F(RayGunTest, DyingOrForgottenEnemiesAreLeftAlone) {
    StandingEnemy& dying = EnemyAt(6.0f);
    dying.SetState(Enemy::DEAD_STATE);
    rifle->Fire(0.0f);
    EXPECT_TRUE(dying.hits.empty());
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 0) << "no sparks on a dying enemy";

    const std::shared_ptr<BattleEnemy> keep = Battle().GetEnemies()["E_1"];  // the test still reads it
    // The block stays in the scene and in the line of fire; only the battle's entry goes.
    Battle().GetEnemies().erase("E_1");
    const int before = rifle->BulletCount();
    rifle->Fire(0.0f);
    gatling->Fire(0.0f);
    EXPECT_TRUE(dying.hits.empty());
    // The shot is paid for even though it hurt nobody.
    EXPECT_EQ(rifle->BulletCount(), before - 1);
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 0);
}

TEST_F(RayGunTest, WoodBoxesTakeTheDamageTimesThePowerBuff) {
    engine::Object* box = Block("WoodBox_T", 19, OnAim(6.0f), {1, 1, 1});
    auto* script = box->AddComponent<WoodBoxScript>();
    script->hp = 100.0f;
    rifle->Fire(0.0f);
    EXPECT_FLOAT_EQ(script->hp, 88.0f);
    EXPECT_TRUE(LogContains("WoodBox_T"));
    ThePlayer().OnPickUp(ItemType::Power);
    rifle->Fire(0.0f);
    EXPECT_FLOAT_EQ(script->hp, 64.0f) << "twice the rifle's 12";

    // The rifle's lines about the box are cleared, so a match further down could come only from
    // the Gatling.
    runtime->log().ClearCaptured();
    gatling->Fire(0.0f);
    EXPECT_FLOAT_EQ(script->hp, 28.0f) << "twice the gatling's 18";
    EXPECT_FALSE(LogContains("WoodBox_T")) << "only the rifle logs the box";
}

TEST_F(RayGunTest, ABoxLayerObjectWithoutABoxBehaviourOnlyShowsSparks) {
    Block("Crate", 19, OnAim(6.0f), {1, 1, 1});
    rifle->Fire(0.0f);
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 1);
    EXPECT_FALSE(LogContains("Crate"));
}

TEST_F(RayGunTest, AShotAtAWallRightAheadShowsNoTracerNoSparksButCosts) {
    // The near face 1.5 units ahead of the player (whose origin is a unit above the floor).
    Block("CloseWall", 11, Feet() + Vec3(0, 0.5f, 1.55f), {6, 3, 0.1f});
    const int before = rifle->BulletCount();
    rifle->Fire(0.0f);
    EXPECT_EQ(rifle->BulletCount(), before - 1);
    EXPECT_EQ(Active(rifle->Effects().firelineObjectPool), 0);
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 0);
    EXPECT_EQ(Active(rifle->Effects().bulletsObjectPool), 1);
    // The point of impact is still passed to the player, even with the tracer and sparks left out.
    EXPECT_NEAR(ThePlayer().LastHitPosition().z, Feet().z + 1.5f, 1e-3f);
}

TEST_F(RayGunTest, AShotIntoTheSkyCostsTheRifleAndNotTheGatling) {
    LookUpIntoTheSky();
    const int rifleBefore = rifle->BulletCount();
    rifle->Fire(0.0f);
    EXPECT_EQ(rifle->BulletCount(), rifleBefore - 1);
    const auto tracers = ActiveTracers(rifle->Effects());
    ASSERT_EQ(tracers.size(), 1u);
    // With nothing in the way, the shot is aimed at a point 1000 units along the camera's view.
    const Vec3 ahead = Eye() + Look() * 1000.0f;
    EXPECT_NEAR(engine::Vector3::Distance(tracers[0]->endPos, ahead), 0.0f, 0.05f)
        << "straight ahead of the camera";
    EXPECT_NEAR(engine::Vector3::Distance(rifle->AimTarget(), ahead), 0.0f, 0.05f);
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 0);

    ThePlayer().ChangeWeapon(gatling);
    const int gatlingBefore = gatling->BulletCount();
    const float lastShot = gatling->GetLastShootTime();
    gatling->Fire(0.0f);
    EXPECT_EQ(gatling->BulletCount(), gatlingBefore) << "a gatling shot into nothing spends nothing";
    EXPECT_FLOAT_EQ(gatling->GetLastShootTime(), lastShot);
    EXPECT_TRUE(ActiveTracers(gatling->Effects()).empty());
}

TEST_F(RayGunTest, HitsThatAllLieBehindTheMuzzleCountAsNoHit) {
    LookUpIntoTheSky();
    // Between the camera and the player, across the rising aim ray; the camera's sight ray ignores it.
    Block("Awning", 15, Eye() + Look() * 2.6f, {2, 2, 0.3f});
    // Makes sure the aim ray really crosses the awning. If it missed, the checks below would pass
    // as a plain shot into the sky.
    ASSERT_TRUE(engine::Physics::Raycast(Eye(), Look(), 1000.0f, 1 << 15));
    const int before = rifle->BulletCount();
    rifle->Fire(0.0f);
    EXPECT_EQ(rifle->BulletCount(), before - 1);
    EXPECT_NEAR(engine::Vector3::Distance(rifle->AimTarget(), Eye() + Look() * 1000.0f), 0.0f, 0.05f);
    EXPECT_EQ(ActiveTracers(rifle->Effects()).size(), 1u);
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 0);
}

TEST_F(RayGunTest, TheRiflesSoundRestartsOnlyAfterAWholeClip) {
    // The MP5's clip lasts 0.15 s; a shot every 0.04 s at the arena's middle wall.
    for (int shot = 0; shot < 9; ++shot) {
        rifle->Fire(0.0f);
        runtime->Step(0.04f);
    }
    EXPECT_EQ(SoundsStarted("Shot_MP5"), 3);
}

TEST_F(RayGunTest, TheGatlingFiresAFanOfFiveTracers) {
    ThePlayer().ChangeWeapon(gatling);
    const auto wall = engine::Physics::Raycast(Eye(), Look(), 1000.0f);
    ASSERT_TRUE(wall);
    // Turn the flash to face back from the hit point, so the fan's offsets read in its own frame.
    engine::Transform& flash = gatling->MuzzleFlash()->transform();
    flash.SetPosition(Feet() + Vec3(0, 1.5f, 1.0f));
    // The flash looks away from the wall, so negative z in its frame points towards the wall. An
    // offset of {0, 0, -2} is thus two units closer to the hit point.
    flash.SetRotation(engine::Quaternion::LookRotation(flash.position() - wall->point));
    const int before = gatling->BulletCount();
    gatling->Fire(0.0f);
    EXPECT_EQ(gatling->BulletCount(), before - 1);
    const auto tracers = ActiveTracers(gatling->Effects());
    ASSERT_EQ(tracers.size(), 5u);
    const Vec3 expected[] = {{3, 0, -4}, {0, -1.5f, -3}, {0, 0, -2}, {0, 1.5f, -3}, {-3, 0, -4}};
    // The tracers may come from the pool in a different order, so each expected place is searched
    // for among all five. One bullet pays for the whole fan.
    for (const Vec3& local : expected) {
        bool found = false;
        for (FireLineScript* tracer : tracers)
            found = found || engine::Vector3::Distance(
                                 flash.InverseTransformPoint(tracer->transform().position()), local) < 0.02f;
        EXPECT_TRUE(found) << local.x << " " << local.y << " " << local.z;
    }
    for (FireLineScript* tracer : tracers) {
        // The five start at different places but share one begin point, the gun, and one end
        // point, the spot hit on the wall.
        EXPECT_EQ(tracer->beginPos, gatling->Gun()->transform().position());
        EXPECT_NEAR(engine::Vector3::Distance(tracer->endPos, wall->point), 0.0f, 1e-3f);
    }
    EXPECT_NEAR(engine::Vector3::Distance(ThePlayer().LastHitPosition(), wall->point), 0.0f, 1e-3f);
}

TEST_F(RayGunTest, EffectsArePutAwayAndTracersStopAtTheirEnd) {
    rifle->Fire(0.0f);
    ASSERT_EQ(ActiveTracers(rifle->Effects()).size(), 1u);
    // At sixty frames a second this is about 0.45 s, while 16 units at 60 a second take about 0.27
    // s. The bullet effect still has time left, and the 0.6 s below brings it to 1.05 s, past its
    // end.
    StepFrames(27);  // 60 units a second over the 16 or so to the middle wall
    EXPECT_TRUE(ActiveTracers(rifle->Effects()).empty());
    EXPECT_EQ(Active(rifle->Effects().bulletsObjectPool), 1);
    runtime->Step(0.6f);
    EXPECT_EQ(Active(rifle->Effects().bulletsObjectPool), 0) << "after its 1 s";
    EXPECT_EQ(Active(rifle->Effects().sparksObjectPool), 0);
}

TEST_F(RayGunTest, StoppingSilencesTheRifleAndRecentresTheGatling) {
    rifle->Fire(0.0f);
    auto* flare = rifle->MuzzleFlash()->GetComponentInChildren<engine::Renderer>(true);
    ASSERT_TRUE(flare->enabled());
    rifle->StopFire();
    EXPECT_FALSE(flare->enabled());
    gatling->FireUpdate(0.0f);
    gatling->StopFire();
    EXPECT_EQ(gatling->Deflection(), engine::Vec2(0, 0));
}

// A tracer on its own: 60 units a second in steps of at least 0.03 s.
class FireLineTest : public test_support::GameFixture {};

TEST_F(FireLineTest, ATracerFliesInStepsAndStopsWithinOneUnitOfItsEnd) {
    engine::Object* line = runtime->CreateObject("Tracer");
    auto* tracer = line->AddComponent<FireLineScript>();
    tracer->speed = 60.0f;
    tracer->beginPos = {0, 0, 0};
    tracer->endPos = {0, 0, 9.5f};
    // Time is gathered until it reaches 0.03 s. The third frame of 0.01 s completes it, and the
    // tracer then moves 60 * 0.03 = 1.8 units at once.
    StepFrames(2, 0.01f);
    EXPECT_FLOAT_EQ(line->transform().position().z, 0.0f) << "0.02 s gathered: no step yet";
    StepFrames(1, 0.01f);
    EXPECT_NEAR(line->transform().position().z, 1.8f, 1e-4f);
    StepFrames(3, 0.03f);
    EXPECT_NEAR(line->transform().position().z, 7.2f, 1e-4f);
    EXPECT_TRUE(line->activeSelf());
    // This step goes from 7.2 to 9.0, which is 0.5 short of the end at 9.5. That is within one
    // unit, so the tracer is switched off instead of flying past.
    StepFrames(1, 0.03f);
    EXPECT_FALSE(line->activeSelf());
}

}  // namespace

namespace {

using namespace Dreadkin;

// A rifle whose model lacks "Bone01" cannot show itself, so it stays out of the battle.
class InertWeaponTest : public test_support::ArenaFixture {};

TEST_F(InertWeaponTest, AGunModelWithoutItsBoneLeavesTheWeaponInert) {
    runtime->resources().AddTemplate("BareGun",
                                     [](engine::Runtime& rt) { return rt.CreateObject("BareGun"); });
    runtime->LoadSceneNow("Dreadkin_Arena");
    GameApp::GetInstance().Init();
    // The swap comes before the first frame, so the MP5 is set up from the bare model.
    GameApp::GetInstance().GetResourceConfig()->mp5 = runtime->resources().GetTemplate("BareGun");
    StepFrames(1);
    // Moves past the gun's firing interval, so an unspent bullet below is down to the gun being
    // inert and not to firing too early.
    AdvanceTo(runtime->clock().time() + 1.0f);
    EXPECT_TRUE(LogContains("Weapon \"MP5\": the gun model has no \"Bone01\", the weapon stays inert"));
    Weapon* mp5 = ThePlayer().GetWeapon();
    ASSERT_EQ(mp5->Name(), "MP5");
    EXPECT_FALSE(mp5->IsBattleReady());
    const int bullets = mp5->BulletCount();
    mp5->Fire(0.0f);
    EXPECT_EQ(mp5->BulletCount(), bullets);
    // An inert gun must not block switching: the next weapon still becomes ready for battle.
    ThePlayer().NextWeapon();
    EXPECT_TRUE(Loadout("Chainsaw")->IsBattleReady());
}

}  // namespace
