#pragma once
#include <vector>

#include "battle/SpawnTrigger.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Transform;
}
class EnemySpawnScript;

// A proximity trigger: once the player comes within `radius` of it (or of `SecondPosition`), each of its
// primary points spawns one enemy; then, whenever at most `minEnemy` of its enemies are alive, each of its
// secondary points spawns one more, until `maxSpawn` spawns were requested. Checked once a second.
class TriggerScript : public Dreadkin::SpawnTrigger {
public:
    using SpawnTrigger::SpawnTrigger;

    void Start() override;
    void Update() override;

    bool AlreadyMaxSpawned() const override { return alreadyMaxSpawned; }
    // One of the trigger's enemies died.
    void EnemyKilled() { --currentEnemyNum; }

    bool Triggered() const { return triggered; }
    // The trigger's enemies that entered the battle and have not died.
    int CurrentEnemyNum() const { return currentEnemyNum; }
    // Spawn requests so far, also those a switched-off point refused.
    int SpawnedNum() const { return spawnedNum; }

    // Optional second centre of the radius.
    engine::Handle<engine::Transform> SecondPosition;
    int minEnemy = 0;
    int maxSpawn = 0;
    float radius = 0.0f;
    // Empty slots are skipped.
    std::vector<engine::Handle<EnemySpawnScript>> spawns = std::vector<engine::Handle<EnemySpawnScript>>(5);
    std::vector<engine::Handle<EnemySpawnScript>> secondarySpawns =
        std::vector<engine::Handle<EnemySpawnScript>>(5);

private:
    engine::Routine StartTrigger();
    bool PlayerInReach() const;
    void RequestFrom(EnemySpawnScript& point);

    engine::Handle<engine::Transform> triggerTransform;
    bool triggered = false;
    bool alreadyMaxSpawned = false;
    bool hasSecondarySpawns = false;
    int currentEnemyNum = 0;
    int spawnedNum = 0;
    float lastUpdateTime = -1000.0f;
};
