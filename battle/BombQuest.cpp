/*
 * Runs the bomb mission in two stages. Each planted spot triggers a recount through
 * CheckAllBombComplete; when none is left, the exit glow comes on and DoLogic starts measuring the
 * player's distance to the exit. The text from GetQuestInfo follows the same two flags.
 */
#include "battle/BombQuest.hpp"

#include <fmt/format.h>

#include "battle/BombSpot.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

void BombQuest::Init() {
    Quest::Init();
    questType = QuestType::Bomb;
    bombCompleted = false;
    engine::Object* exit = engine::Object::Find("Exit");
    hasExit = exit != nullptr;
    if (exit) {
        exitPosition = exit->transform().position();
        engine::Transform* glow = exit->transform().Find("glow");
        exitGlowRenderer = glow ? glow->object().GetComponent<engine::Renderer>() : nullptr;
        if (engine::Renderer* renderer = exitGlowRenderer.get()) renderer->SetEnabled(false);
    } else {
        engine::Log("BombQuest: no \"Exit\" in the battle, the mission cannot be completed");
    }
    // The total is fixed here, so the battle's bomb spots must exist before Init; spots made later
    // would not be in it.
    bombTotal = gameScene ? static_cast<int>(gameScene->GetBombSpots().size()) : 0;
    bombLeft = bombTotal;
}

void BombQuest::CheckAllBombComplete() {
    int installed = 0;
    if (gameScene)
        for (const auto& spot : gameScene->GetBombSpots())
            if (spot && spot->GetSpotState() == BombSpotState::Installed) ++installed;
    // Recounted from the spots' states instead of decremented, so repeated calls do no harm: 3
    // spots with 1 installed leave 2.
    bombLeft = bombTotal - installed;
    if (bombLeft != 0) return;
    bombCompleted = true;
    if (engine::Renderer* renderer = exitGlowRenderer.get()) renderer->SetEnabled(true);
}

void BombQuest::DoLogic() {
    if (!bombCompleted || !hasExit || !gameScene) return;
    const Player* player = gameScene->GetPlayer();
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    // Squared distances are compared, which spares a square root: a radius of 2 means below 4.
    if (body && engine::Vector3::SqrMagnitude(body->position() - exitPosition) < radius * radius)
        questCompleted = true;
}

std::string BombQuest::GetQuestInfo() const {
    if (questCompleted) return "Mission Complete";
    if (bombCompleted) return "Mission: Bomb Complete, Get to The Exit!";
    return fmt::format("Mission: {} {}/{}", QuestTypeName(questType), bombLeft, bombTotal);
}

}  // namespace Dreadkin
