#pragma once
#include "core/GameTypes.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"

class TriggerScript;

// A spawn point for one enemy kind (zombie, nurse or tank) placed in a battle scene. When the battle
// starts it may switch itself off at random; otherwise it spawns enemies at its own place on request
// and hears back, through "OnResetSpawnTrigger", when one of them dies. The endless arena and the
// proximity triggers drive it.
class EnemySpawnScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Awake() override;
    void Start() override;

    // `count` enemies of `enemyType` at the point, straight from the kind's template (no pool, no elite,
    // the template's layer), each registered in the EnemyTable. Nothing without a battle or when the
    // point is switched off. Answers how many entered the battle.
    int Spawn(int count);
    // A dying enemy of this point: its trigger, if any, counts one fewer alive.
    void OnResetSpawnTrigger();

    // The proximity trigger that owns the point; null for the arena's points.
    TriggerScript* TriggerBelongsto() const;
    void SetTriggerBelongsto(TriggerScript* trigger);
    // Decided once per battle, on the frame after the start.
    bool Disabled() const { return disable; }
    // The arena's round rules for a wave number: waveNum is a multiple of onlySpawnEvery and at least
    // onlySpawnFromRound.
    bool SpawnsInWave(int waveNum) const;

    Dreadkin::EnemyType enemyType = Dreadkin::EnemyType::E_ZOMBIE;
    int onlySpawnFromRound = 1;
    // At least 1; a lower value from the scene is taken as 1.
    int onlySpawnEvery = 1;
    bool isKilled = false;
    // Engine time of the last Spawn.
    float lastSpawnTime = 0.0f;

private:
    engine::Routine DecideActive();
    // The template and the kind are fit to spawn; a misfit is logged once.
    bool CanSpawn();

    engine::Handle<TriggerScript> triggerBelongsto;
    bool disable = false;
    bool reportedMisfit = false;
};
