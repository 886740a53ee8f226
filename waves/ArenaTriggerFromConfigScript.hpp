#pragma once
#include <memory>
#include <vector>

#include "core/GameTypes.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "waves/SpawnConfig.hpp"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Dreadkin {
class Enemy;
}

// The wave director of a battle map. When the scene starts it reads the current level's part of the
// spawn table and runs its waves: it spawns every enemy out of graves and doors, registers it in the
// EnemyTable and keeps the live count under the enemy limit. When the last wave is spawned and every
// enemy is gone the level is won: bonus weapon, level number raised, save, fade and the map screen.
class ArenaTriggerFromConfigScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    // Whether enemy number `index` (from 0) of an entry of `spawnNum` enemies of a kind is elite.
    static bool EliteSpawn(Dreadkin::EnemyType eType, int spawnNum, int index);
    // The "Grave" nearest to the player whose squared distance is below 99999 (the first found among
    // equals); null when none is in reach or there is no player.
    static engine::Transform* CalculateGravePosition(const engine::Transform* playerTrans);
    // A fresh enemy of a kind, or null for a kind the game does not have yet.
    static std::shared_ptr<Dreadkin::Enemy> MakeEnemy(Dreadkin::EnemyType eType);

    // Waves started so far.
    int WaveNum() const { return waveNum; }
    // Rounds started so far, counted over the whole battle.
    int RoundNum() const { return roundNum; }
    const Dreadkin::SpawnConfig& SpawnConfigInfo() const { return spawnConfigInfo; }

private:
    engine::Routine BattleSequence();
    engine::Routine SpawnEntry(Dreadkin::EnemyInfo info);
    engine::Routine Win();
    // The next door in turn over the whole battle; null when that door is gone.
    engine::Object* NextDoor();
    engine::Object* SpawnObject(Dreadkin::EnemyType kind, bool elite, const engine::Vec3& position);
    std::size_t EnemyCount() const;

    int waveNum = 0;
    int roundNum = 0;
    std::vector<engine::Handle<engine::Object>> doors;
    float lastUpdateTime = -1000.0f;
    float spawnSpeed = 2.0f;
    float timeBetweenWaves = 1.0f;
    float waveStartTime = 0.0f;
    int currentDoorIndex = 0;
    int doorCount = 0;
    // 0 or less: no limit.
    int enemyLimit = 0;
    Dreadkin::SpawnConfig spawnConfigInfo;
};
