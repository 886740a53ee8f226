#pragma once
#include <utility>
#include <vector>

#include "core/GameTypes.hpp"

// The records of one level of the spawn table, built by GameParametersXML and owned by the wave
// director for the battle. Plain values with their properties; no behaviour.
namespace Dreadkin {

enum class SpawnFromType : int { Grave = 0, Door = 1 };

// `Count` enemies of one kind out of a grave or through a door.
class EnemyInfo {
public:
    EnemyInfo() = default;
    EnemyInfo(Dreadkin::EnemyType type, int spawnCount, SpawnFromType source)
        : eType(type), count(spawnCount), from(source) {}

    Dreadkin::EnemyType EType() const { return eType; }
    void SetEType(Dreadkin::EnemyType type) { eType = type; }
    int Count() const { return count; }
    void SetCount(int value) { count = value; }
    SpawnFromType From() const { return from; }
    void SetFrom(SpawnFromType value) { from = value; }

private:
    Dreadkin::EnemyType eType = Dreadkin::EnemyType::E_ZOMBIE;
    int count = 0;
    SpawnFromType from = SpawnFromType::Grave;
};

class Round {
public:
    Round() = default;
    explicit Round(float seconds) : intermission(seconds) {}

    std::vector<EnemyInfo>& EnemyInfos() { return enemyInfos; }
    const std::vector<EnemyInfo>& EnemyInfos() const { return enemyInfos; }
    // Seconds waited before the round's first spawn.
    float Intermission() const { return intermission; }
    void SetIntermission(float seconds) { intermission = seconds; }

private:
    std::vector<EnemyInfo> enemyInfos;
    float intermission = 0.0f;
};

class Wave {
public:
    Wave() = default;
    explicit Wave(float seconds) : intermission(seconds) {}

    std::vector<Round>& Rounds() { return rounds; }
    const std::vector<Round>& Rounds() const { return rounds; }
    // Seconds waited after the wave has started, before its first round.
    float Intermission() const { return intermission; }
    void SetIntermission(float seconds) { intermission = seconds; }

private:
    std::vector<Round> rounds;
    float intermission = 0.0f;
};

class SpawnConfig {
public:
    std::vector<Wave>& Waves() { return waves; }
    const std::vector<Wave>& Waves() const { return waves; }

private:
    std::vector<Wave> waves;
};

}  // namespace Dreadkin
