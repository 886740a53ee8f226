/*
 * Builds a battle from the loaded scene and steps it frame by frame. Init gathers the tagged
 * markers and boxes, fills the object pools, then sets up the camera and the player and resets the
 * counters. DoLogic steps the player first, then the enemies in the table, then lets the blood and
 * dead-body pools put away expired copies. The remaining methods serve the waves and missions:
 * difficulty by wave number, spawn trigger completion, bomb spots and wood boxes.
 */
#include "battle/GameScene.hpp"

#include <string>

#include "battle/BombSpot.hpp"
#include "battle/Player.hpp"
#include "battle/Quest.hpp"
#include "battle/SpawnTrigger.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "battle/TopWatchingCameraScript.hpp"
#include "core/Algorithem.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Weapon.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {

// One pool to set up. `type` selects the slot in the pool arrays, so the order of rows in the
// tables below does not matter.
struct PoolSpec {
    EnemyType type;
    const char* name;
    int initNum;
};

// Tanks and hunters never leave a pooled body, so they have no dead-body pool.
constexpr PoolSpec kDeadBodyPools[] = {
    {EnemyType::E_ZOMBIE, "DeadBody_Zombie", 10},
    {EnemyType::E_NURSE, "DeadBody_Nurse", 5},
    {EnemyType::E_BOOMER, "DeadBody_Boomer", 5},
    {EnemyType::E_SWAT, "DeadBody_Swat", 5},
};
constexpr float kDeadBodyLife = 2.0f;

constexpr PoolSpec kEnemyPools[] = {
    {EnemyType::E_ZOMBIE, "Zombies", 10}, {EnemyType::E_NURSE, "Nurses", 5},
    {EnemyType::E_TANK, "Tanks", 2},      {EnemyType::E_HUNTER, "Hunters", 2},
    {EnemyType::E_BOOMER, "Boomers", 5},  {EnemyType::E_SWAT, "Swats", 5},
};

constexpr std::size_t kBombSpotsKept = 3;
constexpr float kBombSpotRadius = 5.0f;
constexpr float kBombInstallSeconds = 5.0f;

// Does no range check; GetEnemyPool and GetDeadBodyPool compare the result with the array size
// themselves.
constexpr std::size_t Index(EnemyType type) {
    return static_cast<std::size_t>(type);
}

}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

GameScene* GameScene::Current() {
    // The downcast holds because GameScene is the only battle registered with GameApp; registering
    // another type would break it.
    return static_cast<GameScene*>(GameApp::GetInstance().GetBattle());
}

void GameScene::RegisterWithApp() {
    GameApp::RegisterBattle([]() -> std::unique_ptr<AppBattle> { return std::make_unique<GameScene>(); });
}

Weapon* GameScene::WeaponInHand() const {
    return player ? player->GetWeapon() : nullptr;
}

void GameScene::Init(int index) {
    GameApp& app = GameApp::GetInstance();
    app.SetDebugInfo("");
    sceneIndex = index;
    const std::string& loaded = engine::Scenes::ActiveName();
    // "Dreadkin_Arena" gives "Arena".
    sceneName = loaded.size() > 9 ? loaded.substr(9) : std::string();

    // Triggers and enemies registered before Init are lost, because it empties both lists; add
    // them afterwards.
    triggerList.clear();
    path.clear();
    for (engine::Object* marker : engine::Object::FindAllWithTag("Path"))
        path.push_back(marker->transform().position());
    woodboxList.clear();
    for (engine::Object* box : engine::Object::FindAllWithTag("WoodBox"))
        woodboxList.emplace_back(box);

    InitPools();

    camera = FindBattleCamera();
    if (!camera) engine::Log("GameScene: no battle camera on \"Main Camera\", the camera step is skipped");
    // The player's Init reaches the battle's player (the weapons hang on it), so it is set first.
    player = std::make_unique<Player>();
    player->Init();
    // Comes after the player's Init, since the camera's set-up needs an existing player.
    if (BaseCameraScript* battleCamera = camera.get()) battleCamera->Init();

    enemyList.clear();
    playingState = Dreadkin::PlayingState::GamePlaying;
    app.GetGameState().Achievement().CheckAchievemnet_NeverGiveUp();
    enemyNum = 0;
    killed = 0;
    triggerCount = 0;
    enemyID = 0;
}

void GameScene::InitPools() {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    if (!rc) {
        engine::Log("GameScene: no \"ResourceConfig\", the pools stay empty");
        return;
    }
    hitBloodObjectPool.Init("HitBlood", rc->hitBlood, 3, 0.4f);
    for (const PoolSpec& spec : kDeadBodyPools)
        deadBodyObjectPool[Index(spec.type)].Init(spec.name, rc->deadbody[Index(spec.type)], spec.initNum,
                                                  kDeadBodyLife);
    // Lifetime 0, and DoLogic never runs AutoDestruct on these pools: living enemies do not expire
    // by time.
    for (const PoolSpec& spec : kEnemyPools)
        enemyObjectPool[Index(spec.type)].Init(spec.name, rc->enemy[Index(spec.type)], spec.initNum, 0.0f);
}

BaseCameraScript* GameScene::FindBattleCamera() {
    engine::Object* holder = engine::Object::Find("Main Camera");
    if (!holder) return nullptr;
    auto* thirdPerson = holder->GetComponent<TPSSimpleCameraScript>();
    // A disabled third-person camera counts as absent. The top-down camera is returned whether
    // enabled or not, and is null when the object has none.
    if (thirdPerson && thirdPerson->enabled()) return thirdPerson;
    return holder->GetComponent<TopWatchingCameraScript>();
}

void GameScene::DoLogic(float deltaTime) {
    if (player) player->DoLogic(deltaTime);
    // Over a snapshot of the keys: an enemy may remove its own entry, or others', while it is stepped.
    enemyKeys.clear();
    for (const auto& entry : enemyList)
        enemyKeys.push_back(entry.first);
    for (const std::string& key : enemyKeys) {
        auto it = enemyList.find(key);
        // Removed by an enemy stepped earlier in this frame. An enemy added under a new name
        // during the loop has no key in the snapshot and is first stepped next frame.
        if (it == enemyList.end()) continue;
        // A copy of the shared pointer, not a reference into the table: it keeps the enemy alive
        // if its own step erases the entry.
        const std::shared_ptr<BattleEnemy> enemy = it->second;
        if (enemy) enemy->DoLogic(deltaTime);
    }
    hitBloodObjectPool.AutoDestruct();
    for (const PoolSpec& spec : kDeadBodyPools)
        deadBodyObjectPool[Index(spec.type)].AutoDestruct();
}

BattleEnemy* GameScene::GetEnemyByID(std::string_view enemyID) const {
    // The table's transparent comparator lets a string_view be looked up without building a
    // string.
    auto it = enemyList.find(enemyID);
    return it == enemyList.end() ? nullptr : it->second.get();
}

ObjectPool* GameScene::GetEnemyPool(EnemyType eType) {
    const auto i = Index(eType);
    return i < enemyObjectPool.size() ? &enemyObjectPool[i] : nullptr;
}

ObjectPool* GameScene::GetDeadBodyPool(EnemyType eType) {
    const auto i = Index(eType);
    return i < deadBodyObjectPool.size() ? &deadBodyObjectPool[i] : nullptr;
}

void GameScene::SetBonusWeapon(Weapon* w) {
    bonusWeapon = w;
}

void GameScene::CalculateDifficultyFactor(int wave) {
    // Integer division makes the steps: waves 1 to 3 give 0 and leave all factors at 1, wave 4
    // gives 1. Wave 7 gives 2, so damage is 1.2, hit points 1.3 x 1.3 = 1.69 and cash 1.1. Damage
    // and cash grow linearly, hit points by compounding.
    const int a = (wave - 1) / 3;
    difficultyDamageFactor = 1.0f + 0.1f * static_cast<float>(a);
    difficultyHpFactor = 1.0f;
    if (wave - 1 >= 3)
        for (int i = 0; i < a; ++i)
            difficultyHpFactor *= 1.3f;
    difficultyCashDropFactor = 1.0f + 0.05f * static_cast<float>(a);
}

void GameScene::SetQuest(std::unique_ptr<Quest> mission) {
    quest = std::move(mission);
}

bool GameScene::TriggersAllMaxSpawned() const {
    // Without this an empty list would pass the loop and report a battle with no triggers as fully
    // spawned.
    if (triggerList.empty()) return false;
    for (const engine::Handle<SpawnTrigger>& trigger : triggerList)
        if (const SpawnTrigger* t = trigger.get(); t && !t->AlreadyMaxSpawned()) return false;
    return true;
}

void GameScene::CreateBombSpots() {
    std::vector<engine::Object*> candidates = engine::Object::FindAllWithTag("BombSpot");
    // Shuffling first makes the leading entries a random pick, so the loop can keep those and
    // destroy the rest. With three candidates or fewer, all are kept.
    Algorithem::RandomSort(candidates);
    bombSpotList.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        engine::Object* candidate = candidates[i];
        if (i >= kBombSpotsKept) {
            engine::Object::Destroy(candidate);
            continue;
        }
        auto spot = std::make_shared<BombSpot>();
        spot->bombSpotObj = candidate;
        spot->spotRadius = kBombSpotRadius;
        spot->installTimeTakes = kBombInstallSeconds;
        // Init reads the spot's object, so `bombSpotObj` must be set before it.
        spot->Init();
        candidate->SetActiveRecursively(true);
        bombSpotList.push_back(std::move(spot));
    }
}

void GameScene::RefreshWoodBoxes() {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    // The boxes of a set stand on their own and the set's folder goes: an endless battle refreshes the
    // set at every wave, and the folders left behind by sets shot to pieces would pile up.
    engine::Object* set = engine::Object::Instantiate(rc ? rc->woodBoxes : nullptr);
    // A template that is itself tagged "WoodBox" is a single box, not a folder, and stays as
    // instantiated. Without a resource config or a template there may be no set; the list is still
    // rebuilt from the boxes in the scene.
    if (set && set->tag() != "WoodBox") {
        // A copy of the child list, because SetParent takes each box out of the set while the loop
        // runs. The boxes must be detached before the set is destroyed, or they would go with it.
        const std::vector<engine::Transform*> boxes = set->transform().children();
        for (engine::Transform* box : boxes)
            box->SetParent(nullptr);
        engine::Object::Destroy(set);
    }
    // Rebuilt from the whole scene, so boxes left from earlier sets stay in the list beside the
    // new ones.
    woodboxList.clear();
    for (engine::Object* box : engine::Object::FindAllWithTag("WoodBox"))
        woodboxList.emplace_back(box);
    spawnWoodBoxesTime = engine::Time::Now();
}

}  // namespace Dreadkin
