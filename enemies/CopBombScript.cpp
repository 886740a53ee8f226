/*
 * Runs one bomb from fuse to blast. Awake notes the time; once the fuse is over, Update measures
 * the distance to the player's model, tests the line between for walls, deals the damage, puts an
 * explosion in its place and destroys the bomb.
 */
#include "enemies/CopBombScript.hpp"

#include <fmt/format.h>

#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"

using namespace Dreadkin;

namespace {
// The player is in the mask along with the walls, so the nearest hit tells which comes first.
constexpr int kBlastMask =
    (1 << PhysicsLayer::PLAYER) | (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::TRANSPARENT_WALL);
}  // namespace

void CopBombScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<CopBombScript>("CopBombScript")
        .Field("explodeTime", &CopBombScript::explodeTime)
        .Field("radius", &CopBombScript::radius)
        .Field("damage", &CopBombScript::damage);
}

void CopBombScript::Awake() {
    startTime = engine::Time::Now();
}

void CopBombScript::Update() {
    GameScene* scene = GameScene::Current();
    if (!scene) return;
    if (!(engine::Time::Now() - startTime > explodeTime)) return;

    const engine::Vec3 position = transform().position();
    Player* player = scene->GetPlayer();
    if (engine::Transform* model = Enemy::FindPlayerModel()) {
        const engine::Vec3 toPlayer = model->position() - position;
        const float d = engine::Vector3::Magnitude(toPlayer);
        if (d < radius) {
            // A bomb lying on the player has no direction to cast in: nothing can stand between.
            std::optional<engine::RaycastHit> hit;
            // The ray reaches just to the model's position: with the player 4 away and a wall at
            // 2, the wall is hit, its name fails the test and no damage is dealt.
            if (d > 0.0f) hit = engine::Physics::Raycast(position, toPlayer, d, kBlastMask);
            if (hit) {
                engine::Log(hit->object().name());
                if (hit->object().name() == "Player" && player) player->OnHit(damage);
            } else if (player) {
                // Nothing was met on the way, or the bomb lies on the player.
                player->OnHit(damage);
            }
        }
    }
    const ResourceConfigScript* config = GameApp::GetInstance().GetResourceConfig();
    engine::Object::Instantiate(config ? config->rocketExlposion : nullptr, position,
                                engine::Quaternion::Identity);
    engine::Object::Destroy(&object());
}
