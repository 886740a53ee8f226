/*
 * A spawn point that decides once, a frame after the start, whether it takes part in the battle,
 * and then creates enemies at its own position on request. A caller asks SpawnsInWave and then
 * Spawn, which checks the kind through CanSpawn, pairs each body with its logic object and enters
 * it in the scene's enemy table. A reset message is passed on to the trigger the point belongs to.
 */
#include "waves/EnemySpawnScript.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "battle/GameScene.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"
#include "waves/TriggerScript.hpp"

namespace {

using Dreadkin::EnemyType;
using Dreadkin::GameApp;

// With no infection a point stays on when its roll of 0..99 is at most this: 61 in 100.
constexpr int kActiveRoll = 60;
constexpr int kActiveRollPerInfection = 15;
constexpr int kInfectionStep = 25;

bool SupportedKind(EnemyType kind) {
    return kind == EnemyType::E_ZOMBIE || kind == EnemyType::E_NURSE || kind == EnemyType::E_TANK;
}

}  // namespace

void EnemySpawnScript::Awake() {
    Listen("OnResetSpawnTrigger", [this] { OnResetSpawnTrigger(); });
}

void EnemySpawnScript::Start() {
    if (onlySpawnEvery < 1) {
        engine::Log(fmt::format("EnemySpawnScript on '{}': onlySpawnEvery {} is below 1, 1 is used",
                                object().name(), onlySpawnEvery));
        onlySpawnEvery = 1;
    }
    StartRoutine(DecideActive());
}

// An infection rate of 50 gives 2 steps and a threshold of 60 + 30 = 90, so 91 rolls in 100 keep
// the point on; from 75 the threshold passes 99 and it stays on whatever the roll. Only a point
// that stays on is added to the scene's enemy number.
engine::Routine EnemySpawnScript::DecideActive() {
    // By the next frame the battle scene exists.
    co_await engine::NextFrame{};
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    const int infection = scene ? scene->GetInfectionRate() / kInfectionStep : 0;
    const int roll = engine::Random::Range(0, 100);
    if (roll > kActiveRoll + kActiveRollPerInfection * infection) {
        disable = true;
    } else if (scene) {
        scene->ModifyEnemyNum(1);
    }
}

bool EnemySpawnScript::SpawnsInWave(int waveNum) const {
    // Guards the remainder against a zero divisor even before Start has corrected the field. With
    // every 3 and a first round of 4, wave 3 is refused and wave 6 is accepted.
    const int every = onlySpawnEvery < 1 ? 1 : onlySpawnEvery;
    return waveNum % every == 0 && waveNum >= onlySpawnFromRound;
}

bool EnemySpawnScript::CanSpawn() {
    const auto slot = static_cast<std::size_t>(enemyType);
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    const char* misfit = nullptr;
    if (!SupportedKind(enemyType))
        misfit = "spawns only zombies, nurses and tanks";
    else if (!rc || slot >= rc->enemy.size() || !rc->enemy[slot])
        misfit = "has no template for its kind";
    if (!misfit) return true;
    // Logged once per point, since a misfit would otherwise repeat the line at each spawn request.
    if (!reportedMisfit)
        engine::Log(fmt::format("EnemySpawnScript on '{}': enemyType {} {}, nothing is spawned",
                                object().name(), static_cast<int>(enemyType), misfit));
    reportedMisfit = true;
    return false;
}

int EnemySpawnScript::Spawn(int count) {
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    if (!scene || disable) return 0;
    int spawned = 0;
    if (count > 0 && CanSpawn()) {
        // The resource config and the slot need no further test here, because CanSpawn has just
        // checked both.
        const engine::Template* recipe =
            GameApp::GetInstance().GetResourceConfig()->enemy[static_cast<std::size_t>(enemyType)];
        for (int i = 0; i < count; ++i) {
            engine::Object* body =
                engine::Object::Instantiate(recipe, transform().position(), engine::Quaternion::Identity);
            std::shared_ptr<Dreadkin::Enemy> enemy = ArenaTriggerFromConfigScript::MakeEnemy(enemyType);
            // A null enemy never enters the EnemyTable.
            if (!body || !enemy) {
                // A body without its logic object would stand in the scene without being in the
                // table, so it is removed.
                if (body) engine::Object::Destroy(body);
                continue;
            }
            body->SetName(fmt::format("{}{}", Dreadkin::ConstData::ENEMY_NAME, scene->GetNextEnemyID()));
            enemy->Init(body);
            enemy->SetEnemyType(enemyType);
            enemy->SetSpawn(this);
            enemy->SetName(body->name());
            scene->GetEnemies()[body->name()] = std::move(enemy);
            ++spawned;
        }
    }
    // Stamped even when nothing was spawned, but not when the point is off or there is no scene.
    lastSpawnTime = engine::Time::Now();
    return spawned;
}

TriggerScript* EnemySpawnScript::TriggerBelongsto() const {
    return triggerBelongsto.get();
}

void EnemySpawnScript::SetTriggerBelongsto(TriggerScript* trigger) {
    triggerBelongsto = trigger;
}

void EnemySpawnScript::OnResetSpawnTrigger() {
    if (TriggerScript* trigger = triggerBelongsto.get()) trigger->EnemyKilled();
    isKilled = true;
}
