/*
 * Carries a bomb spot from UnInstalled through Installing to Installed. Install only stamps the
 * time and changes the state; DoLogic then compares the clock with that stamp, and either finishes
 * the planting and tells the mission, or drops it when a live enemy is near.
 */
#include "battle/BombSpot.hpp"

#include "battle/BattleEnemy.hpp"
#include "battle/BombQuest.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

void BombSpot::Init() {
    engine::Object* spot = bombSpotObj.get();
    spotTransform = spot ? &spot->transform() : nullptr;
    gameScene = GameScene::Current();
}

bool BombSpot::CheckInSpot() const {
    if (bss != BombSpotState::UnInstalled || !spotTransform || !gameScene) return false;
    const Player* player = gameScene->GetPlayer();
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    if (!body) return false;
    return engine::Vector3::SqrMagnitude(body->position() - spotTransform->position()) <
           spotRadius * spotRadius;
}

// Checks nothing itself; CheckInSpot is the test for whether the player may plant here.
void BombSpot::Install() {
    lastInstallTime = engine::Time::Now();
    bss = BombSpotState::Installing;
}

// Meaningful only while installing, and not clamped: 2 s into a 5 s planting gives 0.4.
float BombSpot::GetInstallingProgress() const {
    return (engine::Time::Now() - lastInstallTime) / installTimeTakes;
}

void BombSpot::DoLogic() {
    if (bss != BombSpotState::Installing) return;
    if (engine::Time::Now() - lastInstallTime > installTimeTakes) {
        // The state must change before the mission recounts, because it counts only Installed
        // spots.
        bss = BombSpotState::Installed;
        ShowGlow();
        if (auto* bombQuest = gameScene ? dynamic_cast<BombQuest*>(gameScene->GetQuest()) : nullptr)
            bombQuest->CheckAllBombComplete();
        return;
    }
    // Tested after the time check, so an enemy arriving on the finishing frame no longer cancels
    // the planting. A cancelled spot keeps no progress, since Install stamps a new time.
    if (LiveEnemyWithinRadius()) bss = BombSpotState::UnInstalled;
}

void BombSpot::ShowGlow() {
    engine::Object* spot = bombSpotObj.get();
    engine::Transform* glow = spot ? spot->transform().Find("glow") : nullptr;
    if (auto* renderer = glow ? glow->object().GetComponent<engine::Renderer>() : nullptr)
        renderer->SetEnabled(true);
}

bool BombSpot::LiveEnemyWithinRadius() const {
    if (!gameScene || !spotTransform) return false;
    const engine::Vec3 at = spotTransform->position();
    for (const auto& [name, enemy] : gameScene->GetEnemies())
        if (enemy && !enemy->IsDead() &&
            engine::Vector3::SqrMagnitude(enemy->GetPosition() - at) < spotRadius * spotRadius)
            return true;
    return false;
}

}  // namespace Dreadkin
