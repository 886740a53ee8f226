#include "waves/ArenaTriggerScript.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "battle/GameScene.hpp"
#include "core/Algorithem.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "waves/EnemySpawnScript.hpp"

namespace {

constexpr float kFirstSpawnSpeed = 2.0f;
constexpr float kSpawnSpeedStep = 0.1f;
constexpr float kFastestSpawnSpeed = 0.5f;
constexpr float kTimeBetweenWaves = 1.0f;
// A wave that is not cleared still ends this long after it began, once few enough are left.
constexpr float kLongWave = 120.0f;
constexpr std::size_t kFewLeft = 4;

}  // namespace

float ArenaTriggerScript::SpawnSpeedOfWave(int wave) {
    return std::max(kFirstSpawnSpeed - kSpawnSpeedStep * static_cast<float>(wave), kFastestSpawnSpeed);
}

void ArenaTriggerScript::Start() {
    StartRoutine(StartArena());
}

engine::Routine ArenaTriggerScript::StartArena() {
    // By the next frame the battle scene exists.
    co_await engine::NextFrame{};
    const bool anyPoint = std::any_of(spawns.begin(), spawns.end(), [](const auto& point) { return point; });
    // Without points every check would start another wave and another set of boxes.
    if (!anyPoint) {
        engine::Log(fmt::format("ArenaTriggerScript on '{}': no spawn points, the arena stays idle",
                                object().name()));
        co_return;
    }
    waveNum = 1;
    spawnSpeed = SpawnSpeedOfWave(waveNum);
    timeBetweenWaves = kTimeBetweenWaves;
    Dreadkin::Algorithem::RandomSort(spawns);
    if (Dreadkin::GameScene* scene = Dreadkin::GameScene::Current()) scene->RefreshWoodBoxes();
    waveStartTime = engine::Time::Now();
    started = true;
}

void ArenaTriggerScript::Update() {
    if (!started) return;
    const float now = engine::Time::Now();
    if (now - lastUpdateTime < spawnSpeed) return;
    lastUpdateTime = now;

    if (currentSpawnIndex >= spawns.size()) {
        // A point never comes back on: with none left, each wave would end at once and bring another
        // set of boxes.
        if (!AnyPointOn()) {
            engine::Log(
                fmt::format("ArenaTriggerScript on '{}': every spawn point is off, the arena stays idle",
                            object().name()));
            started = false;
            return;
        }
        Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
        const std::size_t left = scene ? scene->GetEnemies().size() : 0;
        if (left == 0 || (left <= kFewLeft && now - waveStartTime > kLongWave)) NextWave(now);
        return;
    }
    if (!(now - waveEndTime > timeBetweenWaves)) return;
    if (currentSpawnIndex == 0) waveStartTime = now;
    if (EnemySpawnScript* point = spawns[currentSpawnIndex].get(); point && point->SpawnsInWave(waveNum))
        point->Spawn(1);
    ++currentSpawnIndex;
}

bool ArenaTriggerScript::AnyPointOn() const {
    return std::any_of(spawns.begin(), spawns.end(),
                       [](const auto& point) { return point && !point->Disabled(); });
}

void ArenaTriggerScript::NextWave(float now) {
    currentSpawnIndex = 0;
    ++waveNum;
    waveEndTime = now;
    Dreadkin::Algorithem::RandomSort(spawns);
    if (Dreadkin::GameScene* scene = Dreadkin::GameScene::Current()) scene->RefreshWoodBoxes();
    spawnSpeed = SpawnSpeedOfWave(waveNum);
    engine::Log(fmt::format("Wave {}", waveNum));
}
