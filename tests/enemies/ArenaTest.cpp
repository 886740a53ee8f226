#include <gtest/gtest.h>

#include "BattleFixture.hpp"
#include "EnemyViews.hpp"
#include "GameRegistration.hpp"
#include "battle/DamageProperty.hpp"
#include "battle/WayPointScript.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ObjectPool.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Boomer.hpp"
#include "enemies/FastPathFinding.hpp"
#include "enemies/Nurse.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Bounds.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"

namespace {

using namespace Dreadkin;
using ZombieProbe = test_support::EnemyProbe<Zombie>;

// The shipped arena with its floor plan, the player's content and the way points; the player stands
// south of the long middle wall and the zombies start north of it.
class ArenaTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        dreadkin_app::RegisterGame(*runtime);
        runtime->LoadSceneNow("Dreadkin_Arena");
        engine::Object::Find("ArenaTrigger")->SetActive(false);
        AddBattleObjects();
        StepFrames(1);
        ASSERT_NE(GameScene::Current(), nullptr);
        TakeTheBattlesPlayer();
        PlacePlayer({0, kFloor, -20});
        StepFrames(70);  // the player picks its nearest way point once a second
    }
    std::shared_ptr<ZombieProbe> SpawnZombie(const engine::Vec3& at) {
        return Spawn<Zombie>(EnemyType::E_ZOMBIE, at);
    }
};

TEST_F(ArenaTest, ZombiesBehindTheWallComeRoundItAttackAndDieWhenShot) {
    const engine::Vec3 starts[] = {{-6, kFloor, 10}, {0, kFloor, 12}, {7, kFloor, 9}};
    std::vector<std::shared_ptr<ZombieProbe>> zombies;
    for (const engine::Vec3& at : starts)
        zombies.push_back(SpawnZombie(at));
    Scene().ModifyEnemyNum(3);
    const engine::Vec3 player = Enemy::StandingPoint(playerModel->transform());

    auto allAttacking = [&] {
        for (auto& z : zombies)
            if (z->GetState() != Enemy::ATTACK_STATE || !z->attacked) return false;
        return true;
    };
    // The wall hides the player, so each zombie walks into it until its first wall re-check after 10 s.
    ASSERT_TRUE(StepUntil(allAttacking, 60.0f)) << "every zombie reached the player and landed a hit";
    EXPECT_GT(runtime->clock().time(), 20.0f) << "the way round is long";
    for (auto& z : zombies) {
        // Entered within 1.5; the others may have jostled it since.
        EXPECT_LT(engine::Vector3::Distance(z->GetPosition(), player), 2.0f) << z->Name();
        EXPECT_LT(z->GetPosition().z, 0.0f) << z->Name() << " is on the player's side of the wall";
        EXPECT_NEAR(z->GetPosition().y, kFloor, 0.1f) << z->Name() << " stays on the floor";
    }
    EXPECT_GE(SoundsStarted("zombie_attack"), 3);

    const int cash = GameApp::GetInstance().GetGameState().GetCash();
    const int killed = Scene().Killed();
    ObjectPool& pool = *Scene().GetEnemyPool(EnemyType::E_ZOMBIE);
    for (auto& z : zombies) {
        DamageProperty dp;
        dp.damage = 1000;
        z->OnHit(dp, WeaponType::AssaultRifle, false);
    }
    StepFrames(1);
    for (auto& z : zombies)
        EXPECT_EQ(z->GetState(), Enemy::DEAD_STATE) << z->Name();
    EXPECT_EQ(Scene().Killed(), killed + 3);
    EXPECT_EQ(Scene().EnemyNum(), 0);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash + 3 * 15);

    // The corpses are the pool's own copies, lying on the dead-body layer until strictly after 3 s.
    const float died = runtime->clock().time();
    for (auto& z : zombies) {
        bool pooled = false;
        for (std::size_t i = 0; i < pool.Count(); ++i)
            pooled = pooled || pool.ObjectAt(i) == z->EnemyObject();
        EXPECT_TRUE(pooled) << z->Name();
        EXPECT_EQ(z->EnemyObject()->layer(), 18) << z->Name();
    }
    StepUntil([&] { return runtime->clock().time() - died >= 2.99f; }, 4.0f);
    EXPECT_EQ(Scene().GetEnemies().size(), 3u);
    ASSERT_TRUE(StepUntil([&] { return Scene().GetEnemies().empty(); }, 0.2f));
    EXPECT_GT(runtime->clock().time() - died, 3.0f);
    for (auto& z : zombies)
        EXPECT_FALSE(z->EnemyObject()->activeSelf()) << z->Name();
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash + 3 * 15) << "paid once";
}

// A zombie through each door reaches a player standing at each of the battle's starting points in about
// the time the shortest way round the walls takes at its walk speed of 3 (the lengths measured around
// the walls' corners with half a unit to spare). Past the first ten seconds, as in a battle entered from
// the menus: before its first wall re-check a zombie walks straight at the player.
TEST_F(ArenaTest, ZombiesThroughEachDoorTakeAboutTheShortestWayToThePlayer) {
    struct Case {
        engine::Vec3 player;
        engine::Vec3 door;
        float shortest;
    };
    const engine::Vec3 doors[] = {
        {0, kFloor, 38.5f}, {38.5f, kFloor, 20}, {0, kFloor, -38.5f}, {-38.5f, kFloor, -20}};
    const engine::Vec3 south{0, kFloor, -20}, southWest{-10, kFloor, -6}, north{10, kFloor, 6};
    const Case cases[] = {
        {south, doors[0], 84.0f},     {south, doors[1], 65.0f},     {south, doors[2], 18.5f},
        {south, doors[3], 38.5f},     {southWest, doors[0], 68.5f}, {southWest, doors[1], 76.3f},
        {southWest, doors[2], 34.0f}, {southWest, doors[3], 31.8f}, {north, doors[0], 34.0f},
        {north, doors[1], 31.8f},     {north, doors[2], 68.5f},     {north, doors[3], 76.3f},
    };
    StepUntil([&] { return runtime->clock().time() > 10.5f; }, 11.0f);
    for (const Case& c : cases) {
        PlacePlayer(c.player);
        StepFrames(70);  // the player's nearest way point
        auto zombie = SpawnZombie(c.door);
        const float start = runtime->clock().time();
        const bool reached = StepUntil([&] { return zombie->GetState() == Enemy::ATTACK_STATE; }, 120.0f);
        const float took = runtime->clock().time() - start;
        EXPECT_TRUE(reached);
        EXPECT_LT(took, 1.2f * c.shortest / 3.0f + 1.0f)
            << "from (" << c.door.x << ", " << c.door.z << ") to (" << c.player.x << ", " << c.player.z
            << "): " << took << " s for " << c.shortest << " units";
        Scene().GetEnemies().erase(zombie->Name());
        zombie->EnemyObject()->SetActive(false);
    }
}

// The way-point graph as the path finder uses it: a zombie anywhere on the open floor sees a way point
// to start from, and walking a link never meets a wall.
TEST_F(ArenaTest, EveryOpenSpotSeesAWayPointAndEveryLinkIsClear) {
    constexpr int kSight = (1 << 11) | (1 << 15) | (1 << 16);
    const engine::Vec3 eye{0, 0.5f, 0};
    std::vector<engine::Bounds> walls;
    for (engine::Object* o : runtime->objects())
        if (auto* wall = o->GetComponent<engine::BoxCollider>(); wall && o->layer() == 11)
            walls.push_back(wall->bounds());
    const auto wayPoints = engine::Object::FindAllWithTag("WayPoint");
    ASSERT_FALSE(wayPoints.empty());
    int spots = 0;
    for (float x = -38; x <= 38; x += 2)
        for (float z = -38; z <= 38; z += 2) {
            const engine::Vec3 spot{x, kFloor, z};
            bool inWall = false;
            for (const engine::Bounds& b : walls)
                inWall = inWall ||
                         (x > b.min().x - 1 && x < b.max().x + 1 && z > b.min().z - 1 && z < b.max().z + 1);
            if (inWall) continue;
            ++spots;
            bool seen = false;
            for (engine::Object* point : wayPoints) {
                const engine::Vec3 to = point->transform().position() - spot;
                seen =
                    seen || !engine::Physics::Raycast(spot + eye, to, engine::Vector3::Magnitude(to), kSight);
            }
            EXPECT_TRUE(seen) << "(" << x << ", " << z << ") sees no way point";
        }
    EXPECT_GT(spots, 1000);
    for (engine::Object* point : wayPoints)
        for (const auto& link : point->GetComponent<WayPointScript>()->nodes) {
            const engine::Vec3 from = point->transform().position();
            const engine::Vec3 to = link->transform().position() - from;
            EXPECT_FALSE(engine::Physics::Raycast(from + eye, to, engine::Vector3::Magnitude(to), kSight))
                << point->name() << " - " << link->object().name();
        }
}

TEST_F(ArenaTest, AZombiesAttackHurtsThePlayerOnce) {
    auto zombie = SpawnZombie({0, kFloor, -18.5f});
    const float before = Scene().GetPlayer()->HP();
    ASSERT_TRUE(StepUntil([&] { return zombie->attacked; }, 5.0f));
    StepFrames(30);  // the rest of the attack clip
    EXPECT_FLOAT_EQ(Scene().GetPlayer()->HP(), before - 8);
}

TEST_F(ArenaTest, TheBoomersBlastReachesFiveUnits) {
    struct Case {
        float distance;
        float hurt;
    };
    for (const Case& c : {Case{4.9f, 40}, Case{5.0f, 0}}) {
        auto boomer = Spawn<Boomer>(EnemyType::E_BOOMER, {0, kFloor, -20 + c.distance});
        const float before = Scene().GetPlayer()->HP();
        boomer->Explode();
        EXPECT_FLOAT_EQ(Scene().GetPlayer()->HP(), before - c.hurt) << c.distance;
        EXPECT_LE(boomer->HP(), 0.0f);
        Scene().GetEnemies().clear();
        Scene().GetPlayer()->GetFullyHealed();
    }
}

TEST_F(ArenaTest, ABombHurtsThePlayerUnlessAWallStandsBetween) {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    struct Case {
        engine::Vec3 at;
        float hurt;
    };
    // The long middle wall stands at z 0 between x -25 and 25; the player is at z -20.
    for (const Case& c : {Case{{3, kFloor + 0.3f, -20}, 20}, Case{{0, kFloor + 0.3f, 1.5f}, 0}}) {
        PlacePlayer({0, kFloor, c.hurt > 0 ? -20.0f : -2.5f});
        engine::Handle<engine::Object> bomb(
            engine::Object::Instantiate(rc->copBomb, c.at, engine::Quaternion::Identity));
        const float before = Scene().GetPlayer()->HP();
        ASSERT_TRUE(StepUntil([&] { return !bomb; }, 4.5f));
        EXPECT_FLOAT_EQ(Scene().GetPlayer()->HP(), before - c.hurt);
    }
}

TEST_F(ArenaTest, TheSpitHurtsThePlayerItLandsOn) {
    auto nurse = Spawn<Nurse>(EnemyType::E_NURSE, {0, kFloor, -28});
    const float before = Scene().GetPlayer()->HP();
    nurse->OnAttack();
    ASSERT_TRUE(StepUntil([&] { return Scene().GetPlayer()->HP() < before; }, 1.5f));
    EXPECT_FLOAT_EQ(Scene().GetPlayer()->HP(), before - 10);
}

TEST_F(ArenaTest, ATankOutOfSightWalksTheCircuitTowardThePlayerThenCharges) {
    // North-east of the middle wall: the nearest circuit point it can see is Path_4 (32, 0), index 3.
    auto tank = Spawn<enemies_test::TankView>(EnemyType::E_TANK, {20, kFloor, 10});
    EXPECT_NE(dynamic_cast<FastPathFinding*>(tank->pathFinding.get()), nullptr)
        << "the arena's tank walks the circuit";
    std::vector<int> points{tank->nextPoint};
    float sawPlayerAtZ = 100;
    const float before = ThePlayer().HP();
    ASSERT_TRUE(StepUntil(
        [&] {
            if (tank->nextPoint != points.back()) {
                points.push_back(tank->nextPoint);
                if (tank->nextPoint == -1) sawPlayerAtZ = tank->GetPosition().z;
            }
            return tank->GetState() == Tank::RUSHING_STATE;
        },
        40.0f))
        << "the tank charged";
    // Joined at Path_4, then south to Path_3 (nearer the player than Path_5), then the player in sight.
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[0], -1);
    EXPECT_EQ(points[1], 3);
    EXPECT_EQ(points[2], 2);
    EXPECT_EQ(points.back(), -1);
    EXPECT_LT(sawPlayerAtZ, -10) << "it saw the player past the east wing";
    EXPECT_NEAR(tank->GetPosition().y, kFloor, 0.05f) << "it walks on the floor";
    ASSERT_TRUE(StepUntil([&] { return tank->GetState() == Enemy::IDLE_STATE; }, 5.0f));
    EXPECT_LE(ThePlayer().HP(), before - 40) << "the charge hurt the player";
}

TEST_F(ArenaTest, HuntersBehindTheWallComeRoundLookAroundAndStrike) {
    std::vector<std::shared_ptr<enemies_test::HunterProbe>> hunters{
        Spawn<enemies_test::HunterView>(EnemyType::E_HUNTER, {-10, kFloor, 10}),
        Spawn<enemies_test::HunterView>(EnemyType::E_HUNTER, {10, kFloor, 12})};
    const float before = ThePlayer().HP();
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().HP() <= before - 40; }, 60.0f))
        << "the hunters reached the player and struck twice";
    for (auto& hunter : hunters) {
        EXPECT_GT(hunter->lookAroundStartTime, 10.0f) << hunter->Name() << " stopped to look around";
        EXPECT_LT(hunter->GetPosition().z, 0.0f) << hunter->Name() << " is on the player's side of the wall";
        EXPECT_NEAR(hunter->GetPosition().y, kFloor, 0.3f) << hunter->Name() << " stays on the floor";
    }
}

TEST_F(ArenaTest, AHunterTwelveUnitsAwayLeapsAtThePlayerAndStrikesOnLanding) {
    // Past the first ten seconds, when a hunter may first choose a special move.
    StepUntil([&] { return runtime->clock().time() > 10.5f; }, 11.0f);
    auto hunter = Spawn<enemies_test::HunterView>(EnemyType::E_HUNTER, {12, kFloor, -20});
    // Facing the player, as a chasing hunter does: it leaps the way it faces and strikes ahead of it.
    hunter->GetTransform()->LookAt(engine::Vec3(0, kFloor, -20));
    const float before = ThePlayer().HP();
    // A look-around that ends in leaping range leaps as well.
    ASSERT_TRUE(StepUntil([&] { return hunter->GetState() == Hunter::JUMP_STATE; }, 3.0f));
    const float leapt = runtime->clock().time();
    ASSERT_TRUE(StepUntil([&] { return hunter->GetState() != Hunter::JUMP_STATE; }, 3.0f));
    EXPECT_EQ(hunter->GetState(), Enemy::IDLE_STATE);
    EXPECT_LT(runtime->clock().time() - leapt, 2.0f);
    EXPECT_FLOAT_EQ(ThePlayer().HP(), before - 25) << "the landing strike";
    EXPECT_LT(
        engine::Vector3::Distance(hunter->GetPosition(), Enemy::StandingPoint(playerModel->transform())),
        1.5f);
}

}  // namespace
