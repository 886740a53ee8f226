/*
 * Runs a proximity trigger in two phases. StartTrigger claims the spawn points and registers with
 * the battle scene one frame after the start; from then on Update checks at intervals, first for
 * the player's approach and then for room to send reinforcements. RequestFrom raises both
 * counters, and EnemyKilled lowers the number alive, which lets the next group come.
 */
#include "waves/TriggerScript.hpp"

#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "waves/EnemySpawnScript.hpp"

namespace {

constexpr float kCheckInterval = 1.0f;

}  // namespace

void TriggerScript::Start() {
    StartRoutine(StartTrigger());
}

engine::Routine TriggerScript::StartTrigger() {
    // By the next frame the battle scene exists.
    co_await engine::NextFrame{};
    triggerTransform = &transform();
    triggered = false;
    for (const auto& point : spawns)
        if (EnemySpawnScript* p = point.get()) p->SetTriggerBelongsto(this);
    hasSecondarySpawns = false;
    for (const auto& point : secondarySpawns)
        if (EnemySpawnScript* p = point.get()) {
            p->SetTriggerBelongsto(this);
            hasSecondarySpawns = true;
        }
    alreadyMaxSpawned = false;
    if (Dreadkin::GameScene* scene = Dreadkin::GameScene::Current()) scene->AddTrigger(this);
}

void TriggerScript::Update() {
    // The transform is set by StartTrigger, so until that has run no point is asked to spawn.
    if (!triggerTransform) return;
    const float now = engine::Time::Now();
    if (now - lastUpdateTime < kCheckInterval) return;
    lastUpdateTime = now;

    if (!triggered) {
        if (!PlayerInReach()) return;
        for (const auto& point : spawns)
            if (EnemySpawnScript* p = point.get()) RequestFrom(*p);
        triggered = true;
        return;
    }
    // The limit is tested before a group, not within it. With maxSpawn 5, two primary and two
    // secondary points, the requests go 2, 4, 6, and the check after that marks the trigger as
    // finished. Without secondary points it finishes on the first check after the primary spawn.
    if (spawnedNum < maxSpawn && hasSecondarySpawns) {
        if (currentEnemyNum > minEnemy) return;
        for (const auto& point : secondarySpawns)
            if (EnemySpawnScript* p = point.get()) RequestFrom(*p);
    } else {
        alreadyMaxSpawned = true;
    }
}

bool TriggerScript::PlayerInReach() const {
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    const Dreadkin::Player* player = scene ? scene->GetPlayer() : nullptr;
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    if (!body) return false;
    const engine::Vec3 at = body->position();
    // Squared distances are compared with the squared radius, which spares the square root.
    const float reach = radius * radius;
    if (engine::Vector3::SqrMagnitude(at - triggerTransform->position()) <= reach) return true;
    const engine::Transform* second = SecondPosition.get();
    return second && engine::Vector3::SqrMagnitude(at - second->position()) <= reach;
}

void TriggerScript::RequestFrom(EnemySpawnScript& point) {
    // Only what entered the battle can die and come off the count; a refused request still counts
    // toward maxSpawn, so that the trigger ends.
    currentEnemyNum += point.Spawn(1);
    ++spawnedNum;
}
