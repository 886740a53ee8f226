/*
 * Builds a small battle for tests: a flat floor, a respawn point and the objects that run the
 * battle, without a shipped map. SetUp registers the content kinds and the scene, StartBattle
 * loads it and steps one frame, and only then do the battle, its player and the model pools exist
 * for the other helpers. Enemies are added by hand through RegisterEnemy.
 */
#include "BattleFixture.hpp"

#include "battle/GameScript.hpp"
#include "core/GameApp.hpp"
#include "core/ObjectPool.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/EffectsRegistration.hpp"
#include "enemies/EnemiesRegistration.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "waves/WavesRegistration.hpp"
#include "weapons/WeaponsRegistration.hpp"

namespace test_support {

using namespace Dreadkin;

void BattleFixture::SetUp() {
    GameFixture::SetUp();
    RegisterEnemiesKinds(runtime->content());
    RegisterWeaponsKinds(runtime->content());
    RegisterEffectsKinds(runtime->content());
    RegisterWavesKinds(runtime->content());
    // Only stores the builder; the map is made when the scene is loaded, after the kinds above are
    // registered.
    runtime->scenes().Register("Dreadkin_Flat", [this](engine::Runtime&) { BuildFlatMap(); });
}

void BattleFixture::BuildFlatMap() {
    engine::Object* floor = runtime->CreateObject("Floor");
    floor->SetLayer(15);
    // The box is 1 high and placed by its centre, so half a unit down puts its top exactly at
    // kFloor.
    floor->transform().SetPosition({0, kFloor - 0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    // The battle's player starts here; its model holds its origin a unit above its feet.
    runtime->CreateObject("Respawn")->SetTag("Respawn");
    engine::Object::Find("Respawn")->transform().SetPosition({0, kFloor + 1, 0});
    AddBattleObjects();
}

// Each object is added only if none of that name exists, so a scene that brings its own keeps it.
void BattleFixture::AddBattleObjects() {
    if (!engine::Object::Find("ResourceConfig"))
        engine::Object::Instantiate(runtime->resources().GetTemplate("ResourceConfig"));
    if (!engine::Object::Find("GameApp")) runtime->CreateObject("GameApp")->AddComponent<GameScript>();
}

void BattleFixture::StartBattle() {
    runtime->LoadSceneNow("Dreadkin_Flat");
    // The first frame brings up the GameScene and its player, which the next lines need.
    StepFrames(1);
    ASSERT_NE(GameScene::Current(), nullptr);
    TakeTheBattlesPlayer();
}

// Until this has run playerModel is null, and PlacePlayer and PlayerModel must not be used.
void BattleFixture::TakeTheBattlesPlayer() {
    Player* player = Scene().GetPlayer();
    ASSERT_TRUE(player && player->GetTransform()) << "the battle's player has its model";
    playerModel = &player->GetTransform()->object();
}

GameScene& BattleFixture::Scene() {
    return *GameScene::Current();
}

void BattleFixture::PlacePlayer(const engine::Vec3& feet) {
    engine::Transform& model = playerModel->transform();
    // The bracket is the offset from the feet to the model's origin. With the origin one unit up,
    // feet at height kFloor put the model at kFloor + 1.
    model.SetPosition(feet + (model.position() - Enemy::StandingPoint(model)));
}

engine::Object* BattleFixture::AddWall(const std::string& name, const engine::Vec3& center,
                                       const engine::Vec3& size) {
    engine::Object* wall = runtime->CreateObject(name);
    wall->SetLayer(11);
    wall->transform().SetPosition(center);
    // The size is centred on the position, so a wall 4 high stands on the floor with its centre at
    // kFloor + 2.
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
}

void RegisterEnemy(GameScene& scene, const std::shared_ptr<Enemy>& enemy, EnemyType type,
                   const engine::Vec3& position, bool elite) {
    engine::Object* model = nullptr;
    if (elite) {
        const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
        // Elites are instantiated from their own template, indexed by the type, and keep its
        // layer; the others come from the pool and are put on layer 9.
        model = engine::Object::Instantiate(rc->enemy_elite[static_cast<std::size_t>(type)], position,
                                            engine::Quaternion::Identity);
    } else {
        model = scene.GetEnemyPool(type)->CreateObject(position, engine::Quaternion::Identity);
        model->SetLayer(9);
    }
    const std::string name = "E_" + std::to_string(scene.GetNextEnemyID());
    model->SetName(name);
    // Set before Init, so the flag already holds while Init runs.
    enemy->SetIsElite(elite);
    enemy->Init(model);
    enemy->SetEnemyType(type);
    enemy->SetName(name);
    // Model, enemy and table key share one name, so the model's name finds its enemy. The table
    // holds the enemy together with the caller.
    scene.GetEnemies()[name] = enemy;
}

}  // namespace test_support
