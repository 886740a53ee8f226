#pragma once
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"

class EnemySpawnScript;

// The endless arena: wave after wave it visits its spawn points in a fresh random order, one point per
// spawn interval, and each point spawns one enemy when its round rules allow. The next wave begins
// when the arena is empty, or holds at most four enemies two minutes into the wave; every wave brings
// a fresh set of wood boxes. It never ends the battle; without a point that is on, it stays idle.
class ArenaTriggerScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    // The current wave, from 1 once the arena has started.
    int WaveNum() const { return waveNum; }
    // Seconds between two points of a wave.
    float SpawnSpeed() const { return spawnSpeed; }
    // The interval for a wave number: 0.1 s shorter each wave, never below 0.5 s.
    static float SpawnSpeedOfWave(int waveNum);

    // Set in the scene; empty slots are visited and spawn nothing.
    std::vector<engine::Handle<EnemySpawnScript>> spawns;

private:
    engine::Routine StartArena();
    bool AnyPointOn() const;
    void NextWave(float now);

    // The steps wait for the start: before it the wave is 0, and a visit then would pass its point over
    // for the first wave.
    bool started = false;
    int waveNum = 0;
    float lastUpdateTime = -1000.0f;
    std::size_t currentSpawnIndex = 0;
    float spawnSpeed = 0.0f;
    float timeBetweenWaves = 0.0f;
    float waveStartTime = 0.0f;
    float waveEndTime = 0.0f;
};
