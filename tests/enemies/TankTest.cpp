/*
 * Runs tank enemies through a live battle scene and checks their figures, charge, ordinary blow,
 * hit reactions and death against worked numbers. A test spawns a tank relative to the player's
 * spot, sets its clocks, state or target by hand, then either calls one method directly or steps
 * frames until a condition holds. Direct calls such as `Rush(0.0f)` isolate one rule, while
 * stepped frames show the states following one another. Tests that loop over cases share one scene
 * and one player, so what a case leaves behind has to be cleared, switched off or healed before it
 * can disturb the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "EnemyViews.hpp"
#include "battle/DamageProperty.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "enemies/FastPathFinding.hpp"
#include "enemies/GraphPathFinding.hpp"
#include "enemies/Tank.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Animation.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "waves/WoodBoxScript.hpp"

namespace {

using namespace Dreadkin;

using enemies_test::TankProbe;
using enemies_test::TankView;
using ZombieProbe = test_support::EnemyProbe<Zombie>;

class TankTest : public enemies_test::KindFixture {
protected:
    // A tank `distance` units south of the player on its level, facing north (+z) toward it.
    std::shared_ptr<TankProbe> SpawnTank(float distance, bool elite = false) {
        return Spawn<TankView>(EnemyType::E_TANK, {feet.x, feet.y, feet.z - distance}, elite);
    }
    // Only the amount of damage is filled in; the rest of the property keeps its defaults. Hit
    // points drop inside this call, but a tank brought below zero changes to its dead state only
    // in its next logic step, so tests of death must step once after it.
    static void Hit(Enemy& enemy, float damage, WeaponType weapon, bool critical = false) {
        DamageProperty dp;
        dp.damage = damage;
        enemy.OnHit(dp, weapon, critical);
    }
    // Objects that are inactive or already marked for destruction are still listed by the runtime,
    // so both are filtered out. Effects of earlier cases can still be counted, which is why
    // callers in loops compare with a count taken just before the hit.
    int Live(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested() && o->activeInHierarchy()) ++n;
        return n;
    }
};

TEST_F(TankTest, TakesItsRecordTheBattlesFactorsAndTheEliteMultipliers) {
    // The elite rows are the plain ones with hit points and all three damages x 1.2 and the speed
    // raised from 2.5 to 3.5. Both factors stack: at level 4 an elite has 1500 x 1.3 x 1.2 = 2340
    // hit points and 30 x 1.1 x 1.2 = 39.6 damage. Level leaves the speed alone.
    struct Case {
        bool elite;
        int level;
        float hp, damage, rushDamage, rushAttackDamage, speed;
    };
    // The shipped "Tank" record: 1500 hp, 30 damage, rate 2.5, speed 2.5, charge every 8 s at 10 per
    // second, 40 contact and 50 end-blow damage. Level 4: hit points x 1.3, damage x 1.1.
    const Case cases[] = {{false, 1, 1500, 30, 40, 50, 2.5f},
                          {true, 1, 1800, 36, 48, 60, 3.5f},
                          {false, 4, 1950, 33, 44, 55, 2.5f},
                          {true, 4, 2340, 39.6f, 52.8f, 66, 3.5f}};
    for (const Case& c : cases) {
        // The factors must be set before the spawn, because the tank's figures are checked
        // straight after it with no frame in between.
        Scene().CalculateDifficultyFactor(c.level);
        auto tank = SpawnTank(30, c.elite);
        const std::string what =
            std::string(c.elite ? "elite" : "plain") + " level " + std::to_string(c.level);
        EXPECT_FLOAT_EQ(tank->HP(), c.hp) << what;
        EXPECT_FLOAT_EQ(tank->attackDamage, c.damage) << what;
        EXPECT_FLOAT_EQ(tank->rushingDamage, c.rushDamage) << what;
        EXPECT_FLOAT_EQ(tank->rushingAttackDamage, c.rushAttackDamage) << what;
        EXPECT_FLOAT_EQ(tank->runSpeed, c.speed) << what;
        EXPECT_FLOAT_EQ(tank->rushingInterval, 8.0f) << what;
        EXPECT_FLOAT_EQ(tank->rushingSpeed, 10.0f) << what;
        EXPECT_FLOAT_EQ(tank->attackFrequency, 2.5f) << what;
        EXPECT_FLOAT_EQ(tank->AttackRange(), 3.0f) << what;
        EXPECT_FLOAT_EQ(tank->DetectionRange(), 150.0f) << what;
        EXPECT_EQ(tank->RunAnimationName(), "Run") << what;
        // A last charge this far in the past means the eight-second interval is already over for a
        // new tank, so its first charge need not wait.
        EXPECT_FLOAT_EQ(tank->lastRushingTime, -99.0f) << what;
        EXPECT_NE(dynamic_cast<GraphPathFinding*>(tank->pathFinding.get()), nullptr)
            << what << ": off the arena the tank follows the way points";
    }
}

TEST_F(TankTest, AChargeStartsOnlyFromTheFloorWithAClearWayAndEveryEightSeconds) {
    struct Case {
        const char* what;
        // Seconds by which the last charge is put back from the present; 7.9 and 8.1 lie on either
        // side of the interval.
        float sinceLastCharge;
        float lift;
        bool wall;
        bool starts;
    };
    const Case cases[] = {{"clear way", 8.1f, 0, false, true},
                          {"not yet eight seconds", 7.9f, 0, false, false},
                          {"still dropping in", 8.1f, 0.25f, false, false},
                          {"a wall in the way", 8.1f, 0, true, false}};
    for (const Case& c : cases) {
        auto tank = SpawnTank(10);
        tank->GetTransform()->SetPosition(tank->GetPosition() + engine::Vec3(0, c.lift, 0));
        // The wall stands halfway along the 10 units between tank and player. It is 4 high and
        // centred 2 above the floor, so it reaches down to the ground and leaves no gap below.
        engine::Object* wall =
            c.wall ? AddWall("Wall", {feet.x, feet.y + 2, feet.z - 5}, {6, 4, 0.5f}) : nullptr;
        tank->lastRushingTime = Now() - c.sinceLastCharge;
        const float attempted = tank->lastRushingTime;
        EnemyState* answer = tank->EnterSpecialState(1.0f / 60.0f);
        // Together with the next check this rules out a third answer: the tank either starts its
        // wind-up or returns null, never some other state.
        EXPECT_EQ(answer == Tank::RUSHINGSTART_STATE, c.starts) << c.what;
        EXPECT_EQ(answer == nullptr, !c.starts) << c.what;
        // Shows the order of the conditions. Interval and floor are tested first and leave the
        // clock untouched when they fail, so a tank that is 7.9 s into its wait or still in the
        // air can try again soon. The way is tested after the clock is reset, so the walled case
        // ends with `lastRushingTime` at the present.
        const bool tried = c.sinceLastCharge > 8.0f && c.lift == 0;
        EXPECT_FLOAT_EQ(tank->lastRushingTime, tried ? Now() : attempted)
            << c.what << ": a blocked attempt waits a full interval too";
        if (c.starts) {
            // Through the player's spot to 5 units beyond, at the tank's own height.
            EXPECT_NEAR(engine::Vector3::Distance(tank->rushingTarget,
                                                  engine::Vec3(feet.x, tank->GetPosition().y, feet.z + 5)),
                        0.0f, 1e-3f);
            EXPECT_FALSE(tank->rushingCollided);
            EXPECT_TRUE(Clip(*tank, "Rush01").enabled);
            EXPECT_FLOAT_EQ(Clip(*tank, "Rush01").speed, 2.0f);
            EXPECT_EQ(Clip(*tank, "Rush01").wrapMode, engine::WrapMode::ClampForever);
        }
        // Destruction is only requested here, so a frame is run at the end of the case before the
        // next tank looks for a clear way. The tank leaves the table and goes inactive before that
        // frame.
        if (wall) engine::Object::Destroy(wall);
        Scene().GetEnemies().clear();
        tank->EnemyObject()->SetActiveRecursively(false);
        StepFrames(1);
    }
}

// With the player straight overhead the horizontal offset is zero and has no direction. The target
// then comes from the tank's own facing, +z: 0 units to the player plus the usual 5 beyond, at the
// tank's height rather than the player's.
TEST_F(TankTest, APlayerRightAboveTheTankGivesNoDirectionSoItChargesWhereItFaces) {
    auto tank = SpawnTank(0);
    PlacePlayer(tank->GetPosition() + engine::Vec3(0, 3, 0));
    ASSERT_EQ(tank->EnterSpecialState(1.0f / 60.0f), Tank::RUSHINGSTART_STATE);
    EXPECT_NEAR(engine::Vector3::Distance(tank->rushingTarget, tank->GetPosition() + engine::Vec3(0, 0, 5)),
                0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(tank->GetTransform()->forward(), {0, 0, 1}), 0.0f, 1e-4f);
}

TEST_F(TankTest, AChargeWindsUpRushesStrikesAndEndsIdle) {
    auto tank = SpawnTank(12);
    const float before = ThePlayer().HP();
    tank->SetState(Enemy::CATCHING_STATE);
    struct Change {
        EnemyState* state;
        float at;
    };
    // Seeded with the starting state so that the first comparison has something to differ from.
    // Its time is the absolute clock while later entries count from `start`, so only the later
    // ones may be subtracted from each other.
    std::vector<Change> changes{{tank->GetState(), Now()}};
    std::vector<float> hurt;
    float hp = before;
    const float start = Now();
    StepUntil(
        [&] {
            // The state is recorded before the idle test at the end of the lambda; otherwise the
            // final change to idle would stop the loop unrecorded.
            if (tank->GetState() != changes.back().state)
                changes.push_back({tank->GetState(), Now() - start});
            // Each drop in hit points becomes one entry, so the contact and the end blow are seen
            // apart because they fall in different steps.
            if (ThePlayer().HP() != hp) {
                hurt.push_back(hp - ThePlayer().HP());
                hp = ThePlayer().HP();
            }
            return tank->GetState() == Enemy::IDLE_STATE;
        },
        5.0f);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[1].state, Tank::RUSHINGSTART_STATE);
    EXPECT_EQ(changes[2].state, Tank::RUSHING_STATE);
    EXPECT_EQ(changes[3].state, Tank::RUSHINGATTACK_STATE);
    EXPECT_EQ(changes[4].state, Enemy::IDLE_STATE);
    // "Rush01" (1 s) at double speed, then the charge, then "Rush03" (1 s).
    EXPECT_NEAR(changes[2].at - changes[1].at, 0.5f, 0.04f);
    // The states are sampled between steps, so a change can be seen slightly late; the tolerance
    // leaves room for about two frames of 1/60 s.
    EXPECT_NEAR(changes[4].at - changes[3].at, 1.0f, 0.04f);
    EXPECT_EQ(SoundsStarted("tank_shout"), 1);
    // The contact (40) on the way, the end blow (50) at 30 % of "Rush03".
    ASSERT_EQ(hurt.size(), 2u);
    EXPECT_FLOAT_EQ(hurt[0], 40);
    EXPECT_FLOAT_EQ(hurt[1], 50);
    EXPECT_LT(tank->GetSqrDistanceFromPlayer(), 4.0f) << "it stopped within 2 units of the player";
}

// The offsets pin down two limits: more than 1 unit ahead along the facing, and less than 5 units
// away. {3, 0, 2} is 2 ahead and about 3.6 away, so it is hit; {4, 0, 0.5} is about 4.03 away but
// only 0.5 ahead, so it is not.
TEST_F(TankTest, TheChargeHitsThePlayerOnceWhenAheadWithinFiveUnits) {
    struct Case {
        engine::Vec3 offset;  // from the tank, which faces +z
        bool hit;
    };
    const Case cases[] = {{{0, 0, 1.0f}, false}, {{0, 0, 1.1f}, true}, {{0, 0, 4.9f}, true},
                          {{0, 0, 5.1f}, false}, {{3, 0, 2}, true},    {{0, 0, -2}, false},
                          {{4, 0, 0.5f}, false}};
    for (const Case& c : cases) {
        auto tank = SpawnTank(20);
        Scene().GetEnemies().clear();
        // A target 30 units ahead keeps the end of the charge out of the test, so only the contact
        // rule is at work.
        tank->rushingTarget = tank->GetPosition() + engine::Vec3(0, 0, 30);
        tank->lastRushingTime = Now();
        PlacePlayer(tank->GetPosition() + c.offset);
        const float before = ThePlayer().HP();
        tank->Rush(0.0f);
        // The second call would bring the loss to 80 if `rushingCollided` did not hold back
        // further contact damage; the expected loss stays at 40.
        tank->Rush(0.0f);
        EXPECT_FLOAT_EQ(before - ThePlayer().HP(), c.hit ? 40.0f : 0.0f) << c.offset.x << ", " << c.offset.z;
        EXPECT_EQ(tank->rushingCollided, c.hit);
        // Healing keeps the 40-point losses from adding up over the cases.
        ThePlayer().GetFullyHealed();
        tank->EnemyObject()->SetActiveRecursively(false);
    }
}

TEST_F(TankTest, TheChargeBattersEveryOtherLiveEnemyItOverlapsEachFrameButNoTank) {
    // Fifty units away the player is far outside the reach of the charge, leaving only the enemies
    // to be struck.
    PlacePlayer({feet.x, feet.y, feet.z + 50});
    auto tank = SpawnTank(0);
    tank->rushingTarget = tank->GetPosition() + engine::Vec3(0, 0, 30);
    tank->lastRushingTime = Now();
    const engine::Vec3 at = tank->GetPosition();
    auto zombie = Spawn<Zombie>(EnemyType::E_ZOMBIE, at + engine::Vec3(1.0f, 0, 0));
    auto elite = Spawn<Zombie>(EnemyType::E_ZOMBIE, at + engine::Vec3(-1.0f, 0, 0), true);
    auto corpse = Spawn<Zombie>(EnemyType::E_ZOMBIE, at + engine::Vec3(0, 0, -1.0f));
    // The corpse is made by state alone and keeps its 100 hit points, so what spares it is the
    // dead state and not its health.
    corpse->SetState(Enemy::DEAD_STATE);
    // Close enough to be battered like the zombies, so its full health comes from its being a tank
    // and not from distance.
    auto other = Spawn<TankView>(EnemyType::E_TANK, at + engine::Vec3(1.2f, 0, 1.2f));
    auto far = Spawn<Zombie>(EnemyType::E_ZOMBIE, at + engine::Vec3(5, 0, 0));

    tank->Rush(0.0f);
    EXPECT_FLOAT_EQ(zombie->HP(), 60);
    // This mark, set by the charge's blow, is what later lets the plain zombie's body explode.
    EXPECT_TRUE(zombie->criticalAttacked);
    EXPECT_FLOAT_EQ(elite->HP(), 260);
    EXPECT_FLOAT_EQ(corpse->HP(), 100) << "a corpse is left alone";
    EXPECT_FLOAT_EQ(other->HP(), 1500) << "tanks never batter tanks";
    EXPECT_FLOAT_EQ(far->HP(), 100);
    tank->Rush(0.0f);
    tank->Rush(0.0f);
    EXPECT_FLOAT_EQ(zombie->HP(), -20) << "every frame of overlap";

    // The battered zombie dies in its next step, blown apart; the elite one dies whole.
    for (int frame = 0; frame < 5; ++frame)
        tank->Rush(0.0f);
    // Eight calls at 40 each make 320, which takes the elite's 300 down to -20.
    ASSERT_FLOAT_EQ(elite->HP(), -20);
    // The charging tank is taken out of the table so that the coming frame steps its victims
    // without it.
    Scene().GetEnemies().erase(tank->Name());
    StepFrames(1);
    EXPECT_EQ(Scene().GetEnemyByID(zombie->Name()), nullptr) << "an exploded body leaves the table at once";
    EXPECT_EQ(elite->GetState(), Enemy::DEAD_STATE);
    EXPECT_NE(Scene().GetEnemyByID(elite->Name()), nullptr) << "an elite never explodes";
    // One head, from the plain zombie; neither the elite nor the corpse adds another.
    EXPECT_EQ(Live("Zombie_DeadHead"), 1);
}

TEST_F(TankTest, TheChargeHitsTheWoodBoxesItOverlaps) {
    PlacePlayer({feet.x, feet.y, feet.z + 50});
    auto tank = SpawnTank(0);
    tank->rushingTarget = tank->GetPosition() + engine::Vec3(0, 0, 30);
    tank->lastRushingTime = Now();
    auto makeBox = [&](const std::string& name, const engine::Vec3& at) {
        engine::Object* box = runtime->CreateObject(name);
        box->SetTag("WoodBox");
        box->SetLayer(19);
        box->transform().SetPosition(at);
        box->AddComponent<engine::BoxCollider>();
        return box->AddComponent<WoodBoxScript>();
    };
    const engine::Vec3 at = tank->GetPosition();
    WoodBoxScript* near = makeBox("NearBox", at + engine::Vec3(0, 0.5f, 1.2f));
    WoodBoxScript* away = makeBox("FarBox", at + engine::Vec3(0, 0.5f, 4));
    // The boxes were created after the scene was set up, so its list of boxes has to be rebuilt
    // before the charge can find them.
    Scene().RefreshWoodBoxes();
    // A box starts with 10 hit points, as the far one still shows below, and a single blow of 30
    // would finish it. With 100 it survives to show two.
    near->hp = 100;
    tank->Rush(0.0f);
    EXPECT_FLOAT_EQ(near->hp, 70) << "the tank's attack damage";
    EXPECT_FLOAT_EQ(away->hp, 10);
    tank->Rush(0.0f);
    EXPECT_FLOAT_EQ(near->hp, 40);
}

// The table covers three groups. Rocket launcher, laser and sniper hits stagger the tank
// regardless of roll or time; rifle and saw need a roll below 10 and over two seconds since the
// last reaction; shotgun and machine gun need a roll below 30, ignore the time and add a burst.
// The remaining weapons cause no reaction even after 5 seconds.
TEST_F(TankTest, HitReactionsByWeapon) {
    struct Case {
        WeaponType weapon;
        std::function<bool(int)> roll;
        float sinceLastHit;
        bool reacts;
        bool burst;
    };
    auto any = [](int) { return true; };
    auto below = [](int limit) { return [limit](int r) { return r < limit; }; };
    auto atLeast = [](int limit) { return [limit](int r) { return r >= limit; }; };
    const Case cases[] = {
        {WeaponType::RocketLauncher, any, 0.1f, true, false},
        {WeaponType::LaserGun, any, 0.1f, true, false},
        {WeaponType::Sniper, any, 0.1f, true, false},
        {WeaponType::AssaultRifle, below(10), 2.1f, true, false},
        {WeaponType::AssaultRifle, below(10), 1.9f, false, false},
        {WeaponType::AssaultRifle, atLeast(10), 2.1f, false, false},
        {WeaponType::Saw, below(10), 2.1f, true, false},
        {WeaponType::ShotGun, below(30), 0.1f, true, true},
        {WeaponType::ShotGun, atLeast(30), 0.1f, false, false},
        {WeaponType::MachineGun, below(30), 0.1f, true, true},
        {WeaponType::NoGun, any, 5, false, false},
        {WeaponType::GrenadeRifle, any, 5, false, false},
        {WeaponType::NurseSaliva, any, 5, false, false},
    };
    for (const Case& c : cases) {
        auto tank = SpawnTank(20);
        Scene().GetEnemies().clear();
        tank->SetState(Enemy::CATCHING_STATE);
        tank->gotHitTime = Now() - c.sinceLastHit;
        const int blood = Live("HitBlood");
        const int bursts = Live("DeadBlood");
        // The roll is fixed right before the hit, after the spawn and the state change, so that it
        // is the hit that uses it.
        NextRoll(c.roll);
        Hit(*tank, 100, c.weapon);
        const std::string what = std::to_string(static_cast<int>(c.weapon));
        EXPECT_FLOAT_EQ(tank->HP(), 1400) << what;
        EXPECT_EQ(Live("HitBlood"), blood + 1) << what;
        EXPECT_EQ(tank->GetState() == Enemy::GOTHIT_STATE, c.reacts) << what;
        // The time moves only when the tank reacts, so hits it shrugs off do not prolong the
        // two-second wait.
        EXPECT_EQ(tank->gotHitTime == Now(), c.reacts) << what;
        EXPECT_EQ(Live("DeadBlood"), bursts + (c.burst ? 1 : 0)) << what;
        tank->EnemyObject()->SetActiveRecursively(false);
    }
}

TEST_F(TankTest, HitBloodAndTheShotgunBurstAppearWhereTheTankIsBig) {
    auto tank = SpawnTank(20);
    Scene().GetEnemies().clear();
    NextRoll([](int r) { return r < 30; });
    Hit(*tank, 10, WeaponType::ShotGun);
    const engine::Vec3 at = tank->GetPosition();
    // Unlike `Live`, this counts only copies within a thousandth of a unit of the point, so an
    // effect at the wrong height or side is not found.
    auto copiesAt = [&](const std::string& name, const engine::Vec3& point) {
        int n = 0;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested() &&
                engine::Vector3::Distance(o->transform().position(), point) < 1e-3f)
                ++n;
        return n;
    };
    EXPECT_EQ(copiesAt("HitBlood", at + engine::Vec3(0, 1.5f, 0)), 1);
    EXPECT_EQ(copiesAt("DeadBlood", at + engine::Vec3(0, 1, 1)), 1)
        << "the burst at the tank's own (0, 1, 1)";
}

TEST_F(TankTest, TheChargeStatesIgnoreHits) {
    for (EnemyState* charge : {Tank::RUSHINGSTART_STATE, Tank::RUSHING_STATE, Tank::RUSHINGATTACK_STATE}) {
        auto tank = SpawnTank(20);
        Scene().GetEnemies().clear();
        tank->SetState(charge);
        Hit(*tank, 100, WeaponType::RocketLauncher);
        EXPECT_EQ(tank->GetState(), charge);
        EXPECT_FLOAT_EQ(tank->HP(), 1400);
        // Takes the remaining 1400 to -600. The hit itself leaves the charge state in place; the
        // logic step after it makes the change to dead.
        Hit(*tank, 2000, WeaponType::RocketLauncher);
        tank->DoLogic(1.0f / 60.0f);
        EXPECT_EQ(tank->GetState(), Enemy::DEAD_STATE) << "a charge still ends in death";
        tank->EnemyObject()->SetActiveRecursively(false);
    }
}

TEST_F(TankTest, TheNormalBlowLandsPastEightyPercentOfItsClipOnlyOnAPlayerInFront) {
    struct Case {
        float playerZ;  // from the tank, which faces +z
        float hurt;
    };
    for (const Case& c : {Case{2.5f, 30}, Case{-2.5f, 0}}) {
        auto tank = SpawnTank(20);
        tank->lastRushingTime = Now();  // no charge meanwhile
        // Both places are 2.5 units away, inside the attack range of 3, so only the side the
        // player stands on decides the outcome.
        PlacePlayer(tank->GetPosition() + engine::Vec3(0, 0, c.playerZ));
        const float before = ThePlayer().HP();
        tank->SetState(Enemy::ATTACK_STATE);
        // The first step in the attack state begins the blow: it sets `startAttacking` and stamps
        // `lastAttackTime`. The flag drops once the blow has been tested, whether or not it
        // landed, so the wait below ends in both cases.
        tank->DoLogic(1.0f / 60.0f);
        const float started = tank->lastAttackTime;
        EXPECT_TRUE(tank->startAttacking);
        // "Attack01" is 1.5 s long: its test comes just after 1.2 s.
        ASSERT_TRUE(StepUntil([&] { return !tank->startAttacking; }, 2.0f));
        EXPECT_NEAR(Now() - started, 1.2f, 0.04f);
        EXPECT_FLOAT_EQ(before - ThePlayer().HP(), c.hurt) << c.playerZ;
        // The tank stays in the table until here because the stepping above has to move its attack
        // along.
        Scene().GetEnemies().clear();
        tank->EnemyObject()->SetActiveRecursively(false);
        ThePlayer().GetFullyHealed();
    }
}

TEST_F(TankTest, ItsDeathPaysNoCashButCountsLootsAndCallsBothAchievements) {
    Scene().ModifyEnemyNum(1);
    auto tank = SpawnTank(20);
    GameState& progress = GameApp::GetInstance().GetGameState();
    const int cash = progress.GetCash();
    const int kills = progress.Achievement().enemyKills;
    // Far more than its 1500 hit points, and critical, the kind of hit that could blow a body
    // apart; the check on the head below relies on that.
    Hit(*tank, 5000, WeaponType::Sniper, true);
    StepFrames(1);
    ASSERT_EQ(tank->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(Scene().Killed(), 1);
    EXPECT_EQ(Scene().EnemyNum(), 1);
    EXPECT_EQ(progress.GetCash(), cash);
    EXPECT_EQ(progress.Achievement().enemyKills, kills + 1);
    EXPECT_TRUE(LogContains("Achievement: BraveHeart!"));
    EXPECT_EQ(SoundsStarted("tank_dead"), 1);
    EXPECT_EQ(tank->EnemyObject()->layer(), 18);
    EXPECT_TRUE(Clip(*tank, "Death01").enabled);
    EXPECT_EQ(Live("Tank_DeadHead"), 0) << "a tank's body never explodes, even from a critical hit";
    // The body stays in the table for a while after death, unlike an exploded one, and is switched
    // off when it leaves.
    ASSERT_TRUE(StepUntil([&] { return Scene().GetEnemies().empty(); }, 3.2f));
    EXPECT_FALSE(tank->EnemyObject()->activeSelf());
}

TEST_F(TankTest, ABareModelIsLoggedAndStillSteps) {
    // Earlier lines are dropped first, so the messages found below can only come from this tank.
    runtime->log().ClearCaptured();
    auto tank = InitBare<Tank>(EnemyType::E_TANK);
    EXPECT_TRUE(LogContains(tank->Name() +
                            ": no character controller to move with, the enemy carries on without it"));
    EXPECT_TRUE(LogContains(
        tank->Name() +
        ": no hand child \"gongjipengzhuangL\" with a collider, the enemy carries on without it"));
    EXPECT_TRUE(StepsThroughAndDies(*tank,
                                    {Enemy::CATCHING_STATE, Tank::RUSHINGSTART_STATE, Tank::RUSHING_STATE,
                                     Tank::RUSHINGATTACK_STATE, Enemy::ATTACK_STATE},
                                    200));
}

}  // namespace
