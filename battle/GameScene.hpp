#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleEnemy.hpp"
#include "core/AppBattle.hpp"
#include "core/GameTypes.hpp"
#include "core/ObjectPool.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

class ArenaTriggerFromConfigScript;
class BaseCameraScript;

namespace engine {
class Object;
}

namespace Dreadkin {

class BombSpot;
class Player;
class Quest;
class SpawnTrigger;
class Weapon;

// One fought battle: the player, the camera, the live enemies, the pools, the difficulty factors,
// the playing state and the counters. Owned by GameApp from CreateScene to the next one or ClearScene.
class GameScene : public AppBattle, public engine::Tracked {
public:
    // Keyed by the enemy object's name, "E_" and the id. Shared so that an enemy that removes its own
    // entry while it is being stepped stays alive until its step returns.
    using EnemyTable = std::map<std::string, std::shared_ptr<BattleEnemy>, std::less<>>;

    GameScene();
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The battle GameApp holds; null outside a battle. GameScene is the only battle there is (it is
    // what the battle library registers with GameApp), so this is GameApp's battle as the battle sees it.
    static GameScene* Current();
    // Tells GameApp how a battle is made; part of the battle's registration.
    static void RegisterWithApp();

    // Builds the battle of the loaded scene; index is its build index minus 1.
    void Init(int index) override;
    // One battle frame: the player, every enemy, then the pools put away expired copies.
    void DoLogic(float deltaTime) override;
    Weapon* WeaponInHand() const override;

    // Null until the battle has a player.
    Player* GetPlayer() const { return player.get(); }
    BaseCameraScript* GetCamera() const { return camera.get(); }
    EnemyTable& GetEnemies() { return enemyList; }
    // Null for a name that is not (or no longer) registered.
    BattleEnemy* GetEnemyByID(std::string_view enemyID) const;
    const std::vector<engine::Handle<engine::Object>>& GetWoodBoxes() const { return woodboxList; }
    const std::vector<engine::Vec3>& GetPath() const { return path; }
    const std::vector<std::shared_ptr<BombSpot>>& GetBombSpots() const { return bombSpotList; }
    // The battle's mission; null in every shipped battle.
    Quest* GetQuest() const { return quest.get(); }
    void SetQuest(std::unique_ptr<Quest> mission);
    int GetSceneIndex() const { return sceneIndex; }
    const std::string& GetSceneName() const { return sceneName; }
    int GetInfectionRate() const { return infectionRate; }

    // Null for a type outside the six enemy kinds.
    ObjectPool* GetEnemyPool(EnemyType eType);
    ObjectPool* GetDeadBodyPool(EnemyType eType);
    ObjectPool& HitBloodObjectPool() { return hitBloodObjectPool; }

    Dreadkin::PlayingState PlayingState() const { return playingState; }
    void SetPlayingState(Dreadkin::PlayingState state) { playingState = state; }
    int EnemyNum() const { return enemyNum; }
    int Killed() const { return killed; }
    void SetKilled(int value) { killed = value; }
    int EnemyID() const { return enemyID; }
    // The weapon unlocked as this battle's bonus, or null; owned by the progress, which may replace its
    // weapons while the battle lasts (a reload), so it is held by handle.
    Weapon* BonusWeapon() const { return bonusWeapon.get(); }
    void SetBonusWeapon(Weapon* w);
    const engine::Handle<ArenaTriggerFromConfigScript>& ArenaTrigger() const { return arenaTrigger; }
    void SetArenaTrigger(engine::Handle<ArenaTriggerFromConfigScript> trigger) {
        arenaTrigger = std::move(trigger);
    }

    // Increment the counter and answer the new value; the first is 1.
    int GetNextEnemyID() { return ++enemyID; }
    int GetNextTriggerID() { return ++triggerCount; }
    int IncreaseKills() { return ++killed; }
    void ModifyEnemyNum(int num) { enemyNum += num; }

    // The factors for a wave number: they rise every three (damage +0.1, hit points x1.3, cash +0.05).
    void CalculateDifficultyFactor(int wave);
    float GetDifficultyDamageFactor() const { return difficultyDamageFactor; }
    void SetDifficultyDamageFactor(float f) { difficultyDamageFactor = f; }
    float GetDifficultyHpFactor() const { return difficultyHpFactor; }
    void SetDifficultyHpFactor(float f) { difficultyHpFactor = f; }
    float GetDifficultyCashDropFactor() const { return difficultyCashDropFactor; }
    void SetDifficultyCashDropFactor(float f) { difficultyCashDropFactor = f; }

    void AddTrigger(engine::Handle<SpawnTrigger> trigger) { triggerList.push_back(std::move(trigger)); }
    const std::vector<engine::Handle<SpawnTrigger>>& GetTriggers() const { return triggerList; }
    // At least one trigger is registered and every one has spawned its maximum; a trigger that is gone
    // spawns nothing more and counts as done.
    bool TriggersAllMaxSpawned() const;
    // Instantiates the woodBoxes template and takes every object now tagged "WoodBox".
    void RefreshWoodBoxes();
    // Keeps three of the objects tagged "BombSpot", picked at random, as the battle's bomb spots (radius
    // 5, planted in 5 s) and destroys the others.
    void CreateBombSpots();
    float SpawnWoodBoxesTime() const { return spawnWoodBoxesTime; }

private:
    void InitPools();
    // The third-person camera of "Main Camera" when it has an enabled one, else its top-down camera.
    static BaseCameraScript* FindBattleCamera();

    std::unique_ptr<Player> player;
    engine::Handle<BaseCameraScript> camera;
    EnemyTable enemyList;
    std::unique_ptr<Quest> quest;
    std::vector<std::shared_ptr<BombSpot>> bombSpotList;
    std::vector<engine::Handle<SpawnTrigger>> triggerList;
    std::vector<engine::Handle<engine::Object>> woodboxList;
    std::vector<engine::Vec3> path;
    ObjectPool hitBloodObjectPool;
    std::array<ObjectPool, kEnemyTypeCount> deadBodyObjectPool;
    std::array<ObjectPool, kEnemyTypeCount> enemyObjectPool;
    engine::Handle<Weapon> bonusWeapon;
    std::string sceneName;
    int infectionRate = 0;
    int sceneIndex = 0;
    int enemyNum = 0;
    Dreadkin::PlayingState playingState = Dreadkin::PlayingState::GamePlaying;
    float difficultyDamageFactor = 1.0f;
    float difficultyHpFactor = 1.0f;
    float difficultyCashDropFactor = 1.0f;
    int killed = 0;
    int triggerCount = 0;
    int enemyID = 0;
    float spawnWoodBoxesTime = -30.0f;
    engine::Handle<ArenaTriggerFromConfigScript> arenaTrigger;
    std::vector<std::string> enemyKeys;  // the frame's snapshot, kept to reuse its storage
};

}  // namespace Dreadkin
