/*
 * Exercises GameScene in two ways: as a bare object whose factors and counters need no runtime,
 * and inside a running battle. For the latter the fixture registers templates and a scene builder;
 * loading the scene runs the builder, which fills the resource config and adds GameScript, and one
 * stepped frame later GameScene::Current() holds the battle. From there the tests move time with
 * StepFrames and read pools, boxes and the enemy table. Templates have to be registered before the
 * load, because the builder looks them up by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/GameScript.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace Dreadkin;

TEST(GameSceneDifficulty, FactorsStepEveryThreeLevels) {
    struct Case {
        int level;
        float damage, hp, cash;
    };
    const Case cases[] = {
        {1, 1.0f, 1.0f, 1.0f},  {2, 1.0f, 1.0f, 1.0f},     {3, 1.0f, 1.0f, 1.0f},  {4, 1.1f, 1.3f, 1.05f},
        {5, 1.1f, 1.3f, 1.05f}, {6, 1.1f, 1.3f, 1.05f},    {7, 1.2f, 1.69f, 1.1f}, {8, 1.2f, 1.69f, 1.1f},
        {9, 1.2f, 1.69f, 1.1f}, {10, 1.3f, 2.197f, 1.15f},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the factors of one level from carrying over into the
        // next.
        GameScene scene;
        scene.CalculateDifficultyFactor(c.level);
        EXPECT_FLOAT_EQ(scene.GetDifficultyDamageFactor(), c.damage) << "level " << c.level;
        EXPECT_FLOAT_EQ(scene.GetDifficultyHpFactor(), c.hp) << "level " << c.level;
        EXPECT_FLOAT_EQ(scene.GetDifficultyCashDropFactor(), c.cash) << "level " << c.level;
    }
}

TEST(GameSceneCounters, IdsStartAtOneAndUnknownEnemiesAreNull) {
    GameScene scene;
    EXPECT_EQ(scene.GetNextEnemyID(), 1);
    EXPECT_EQ(scene.GetNextEnemyID(), 2);
    // Trigger ids have a counter of their own: two enemy ids are already drawn, yet the first
    // trigger id is still 1.
    EXPECT_EQ(scene.GetNextTriggerID(), 1);
    EXPECT_EQ(scene.IncreaseKills(), 1);
    scene.ModifyEnemyNum(3);
    scene.ModifyEnemyNum(-1);
    EXPECT_EQ(scene.EnemyNum(), 2);
    EXPECT_EQ(scene.GetEnemyByID("E_1"), nullptr);
    // Both values are cast from plain integers, and the lookups must answer null for them, so a
    // caller holding an unchecked type has to test the pool before using it.
    EXPECT_EQ(scene.GetEnemyPool(static_cast<EnemyType>(6)), nullptr);
    EXPECT_EQ(scene.GetDeadBodyPool(static_cast<EnemyType>(-1)), nullptr);
}

// A battle scene with its "GameApp" object, pools' templates and a few tagged objects.
class BattleSceneTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The inner lambda copies only the pointer to the name and runs later, when the template
        // is instantiated. That works because the names passed here are string literals, which
        // outlive the fixture.
        auto marker = [](const char* name) {
            return [name](engine::Runtime& rt) { return rt.CreateObject(name); };
        };
        runtime->resources().AddTemplate("Blood", marker("Blood"));
        runtime->resources().AddTemplate("Zombie", marker("Zombie"));
        runtime->resources().AddTemplate("Tank", marker("Tank"));
        runtime->resources().AddTemplate("ZombieBody", marker("ZombieBody"));
        runtime->resources().AddTemplate("Boxes", [](engine::Runtime& rt) {
            engine::Object* root = rt.CreateObject("Boxes");
            for (int i = 0; i < 2; ++i) {
                engine::Object* box = rt.CreateObject("Box");
                box->SetTag("WoodBox");
                box->transform().SetParent(&root->transform());
            }
            return root;
        });
        // Registered ahead of the arena so that the arena gets build index 1; the scene index of 0
        // expected below depends on this order.
        runtime->scenes().Register("Menu", [](engine::Runtime&) {});
        runtime->scenes().Register("Dreadkin_Arena", [this](engine::Runtime& rt) {
            ResourceConfigScript& rc = StartGame();
            // Only some slots are filled: enemy 0 and 2 and deadbody 0. The missing body for slot
            // 2 is deliberate input for the check that the tank's body pool exists but holds
            // nothing.
            rc.hitBlood = rt.resources().GetTemplate("Blood");
            rc.enemy[0] = rt.resources().GetTemplate("Zombie");
            rc.enemy[2] = rt.resources().GetTemplate("Tank");
            rc.deadbody[0] = rt.resources().GetTemplate("ZombieBody");
            rc.woodBoxes = rt.resources().GetTemplate("Boxes");
            for (float x : {1.0f, 2.0f}) {
                engine::Object* p = rt.CreateObject("PathPoint");
                p->SetTag("Path");
                p->transform().SetPosition({x, 0, 0});
            }
            // Added last, once the config is filled and the path points stand, so the battle finds
            // them whenever the script starts.
            rt.CreateObject("GameApp")->AddComponent<GameScript>();
        });
    }
    void EnterBattle() {
        runtime->LoadSceneNow("Dreadkin_Arena");
        // Loading alone is not enough: this frame lets GameScript start the battle, and the tests
        // dereference GameScene::Current() right after this returns.
        StepFrames(1);
    }
    GameApp& App() { return GameApp::GetInstance(); }
};

TEST_F(BattleSceneTest, StartingTheSceneBuildsTheBattle) {
    EnterBattle();
    GameScene* scene = GameScene::Current();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(LogContains("start"));
    EXPECT_EQ(scene->GetSceneName(), "Arena");
    EXPECT_EQ(scene->GetSceneIndex(), 0) << "build index 1 minus 1";
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    ASSERT_EQ(scene->GetPath().size(), 2u);
    // The points were created at x = 1 and then x = 2, so this also checks that the path keeps
    // their order.
    EXPECT_EQ(scene->GetPath()[1], engine::Vec3(2, 0, 0));
    EXPECT_EQ(App().GetGameScript(), engine::Object::Find("GameApp")->GetComponent<GameScript>());
    // No camera, no character model and no spawn point here: the battle logs each and carries on.
    ASSERT_NE(scene->GetPlayer(), nullptr);
    EXPECT_EQ(scene->GetPlayer()->GetTransform(), nullptr);
    EXPECT_TRUE(LogContains("GameScene: no battle camera on \"Main Camera\", the camera step is skipped"));
    EXPECT_TRUE(LogContains("Player: no \"Respawn\" in the scene, the player starts at the origin"));
    EXPECT_TRUE(LogContains("Player: no character model, the player cannot move"));

    EXPECT_EQ(scene->HitBloodObjectPool().Count(), 3u);
    EXPECT_EQ(scene->GetEnemyPool(EnemyType::E_ZOMBIE)->Count(), 10u);
    EXPECT_EQ(scene->GetEnemyPool(EnemyType::E_TANK)->Count(), 2u);
    EXPECT_EQ(scene->GetDeadBodyPool(EnemyType::E_ZOMBIE)->Count(), 10u);
    EXPECT_EQ(scene->GetDeadBodyPool(EnemyType::E_TANK)->Count(), 0u) << "tanks leave no pooled body";
    EXPECT_NE(engine::Object::Find("Zombies"), nullptr);
}

TEST_F(BattleSceneTest, TheBonusWeaponIsForgottenWhenTheProgressReplacesItsWeapons) {
    EnterBattle();
    GameScene& scene = *GameScene::Current();
    GameState& progress = App().GetGameState();
    ASSERT_FALSE(progress.GetWeapons().empty());
    // A raw pointer into a list that owns its weapons. Once ClearState has run it must not be
    // dereferenced, which is why the scene has to answer null instead of handing it back.
    Weapon* bonus = progress.GetWeapons().front().get();
    scene.SetBonusWeapon(bonus);
    EXPECT_EQ(scene.BonusWeapon(), bonus);
    progress.ClearState();
    progress.InitWeapons();
    EXPECT_EQ(scene.BonusWeapon(), nullptr);
}

TEST_F(BattleSceneTest, AThirdTankGrowsItsPoolAtTheSpawnPosition) {
    EnterBattle();
    ObjectPool& tanks = *GameScene::Current()->GetEnemyPool(EnemyType::E_TANK);
    // These two use up the two tanks the pool starts with, so the next request finds none free and
    // the pool must grow to 3.
    tanks.CreateObject(engine::Vec3(0, 0, 0), engine::Quaternion::Identity);
    tanks.CreateObject(engine::Vec3(0, 0, 0), engine::Quaternion::Identity);
    // Moves the clock on, so the creation time checked for the third tank, at index 2, cannot be
    // mistaken for that of the first two.
    StepFrames(3);
    engine::Object* third = tanks.CreateObject(engine::Vec3(4, 0, 5), engine::Quaternion::Identity);
    ASSERT_EQ(tanks.Count(), 3u);
    EXPECT_EQ(third->transform().position(), engine::Vec3(4, 0, 5));
    EXPECT_FLOAT_EQ(tanks.CreatedTimeAt(2), runtime->clock().time());
}

TEST_F(BattleSceneTest, TheFrameLoopSweepsBloodAndBodiesButNotEnemies) {
    EnterBattle();
    GameScene& scene = *GameScene::Current();
    engine::Object* blood =
        scene.HitBloodObjectPool().CreateObject(engine::Vec3(0), engine::Quaternion::Identity);
    engine::Object* body = scene.GetDeadBodyPool(EnemyType::E_ZOMBIE)
                               ->CreateObject(engine::Vec3(0), engine::Quaternion::Identity);
    engine::Object* zombie =
        scene.GetEnemyPool(EnemyType::E_ZOMBIE)->CreateObject(engine::Vec3(0), engine::Quaternion::Identity);
    StepFrames(30);  // 0.5 s: past the blood's 0.4 s life
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_TRUE(body->activeSelf());
    // The total is now 130 frames at 1/60 s, about 2.17 s, while the body was still within its 2 s
    // at the earlier check. The zombie comes from a pool too, but its age must not switch it off.
    StepFrames(100);  // past the bodies' 2 s
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(zombie->activeSelf());
}

TEST_F(BattleSceneTest, RefreshingWoodBoxesTakesEveryTaggedBox) {
    EnterBattle();
    GameScene& scene = *GameScene::Current();
    EXPECT_FLOAT_EQ(scene.SpawnWoodBoxesTime(), -30.0f);
    scene.RefreshWoodBoxes();
    EXPECT_EQ(scene.GetWoodBoxes().size(), 2u);
    EXPECT_FLOAT_EQ(scene.SpawnWoodBoxesTime(), runtime->clock().time());
    scene.RefreshWoodBoxes();
    // Two standing boxes plus two new ones make 4. If the second refresh recorded the standing
    // ones again, the count would be 6.
    EXPECT_EQ(scene.GetWoodBoxes().size(), 4u) << "a fresh set joins what still stands";
    StepFrames(1);
    // The boxes stand on their own; the sets' folders are gone.
    for (const auto& box : scene.GetWoodBoxes()) {
        // The entries are handles that can turn empty, so the assert stops the test before an
        // empty one is dereferenced on the next line.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->transform().parent(), nullptr);
    }
    EXPECT_EQ(engine::Object::Find("Boxes"), nullptr);
}

TEST_F(BattleSceneTest, LeavingTheBattleClearsTheScene) {
    EnterBattle();
    ASSERT_NE(App().GetBattle(), nullptr);
    App().ClearScene();
    EXPECT_EQ(App().GetBattle(), nullptr);
    StepFrames(1);  // the scene's GameScript keeps calling Loop; without a scene it does nothing
}

TEST_F(BattleSceneTest, EveryBattleStartChecksTheNeverGiveUpAchievement) {
    StartGame();
    // Set before the battle is entered, since the check happens at its start. The scene builder
    // calls StartGame a second time during the load, and the test counts on this value surviving
    // that call.
    App().GetGameState().Achievement().loseTimes = 100;
    EnterBattle();
    EXPECT_TRUE(App().GetGameState().Achievement().acheivements[14].complete);
}

// An enemy that counts its steps and may remove entries of the table while it is stepped.
class CountingEnemy : public Enemy {
public:
    void DoLogic(float) override {
        ++steps;
        // Erasing may drop the table's own reference to the enemy being stepped. The object stays
        // alive because the test holds a shared_ptr to it, which also lets the step counts be read
        // after removal.
        for (const std::string& key : removes)
            GameScene::Current()->GetEnemies().erase(key);
    }
    static GameApp& App() { return GameApp::GetInstance(); }
    int steps = 0;
    std::vector<std::string> removes;
};

TEST_F(BattleSceneTest, EveryEnemyIsSteppedOverASnapshotOfTheTable) {
    EnterBattle();
    GameScene::EnemyTable& table = GameScene::Current()->GetEnemies();
    auto first = std::make_shared<CountingEnemy>();
    auto second = std::make_shared<CountingEnemy>();
    auto third = std::make_shared<CountingEnemy>();
    table["E_1"] = first;
    table["E_2"] = second;
    table["E_3"] = third;
    // E_1 explodes E_2 and removes its own entry in its step.
    first->removes = {"E_2", "E_1"};
    StepFrames(1);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 0) << "removed since the snapshot: skipped";
    EXPECT_EQ(third->steps, 1) << "the others are still stepped";
    EXPECT_EQ(table.size(), 1u);
    // A second frame shows that the removals last: first stays at one step while third goes on to
    // two.
    StepFrames(1);
    EXPECT_EQ(third->steps, 2);
    EXPECT_EQ(first->steps, 1);
}

TEST_F(BattleSceneTest, TheSingletonSurvivesAFreshRuntime) {
    EnterBattle();
    // Replaces the runtime without the test calling ClearScene first, so Loop below meets an app
    // that last ran with the old battle.
    Restart();
    // The old battle's objects are gone with their runtime; the app must not touch them.
    GameApp::GetInstance().Loop(0.1f);
    GameApp::GetInstance().ClearScene();
    EXPECT_EQ(GameApp::GetInstance().GetResourceConfig(), nullptr);
}

}  // namespace
