/*
 * Turns the bumps of a character controller into pushes. The name of the struck object leads to
 * its enemy, the enemy's type decides whether it may be pushed, and its rigid body then gets a new
 * velocity.
 */
#include "enemies/ControllerHitScript.hpp"

#include "battle/GameScene.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "enemies/Enemy.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody.hpp"

using namespace Dreadkin;

void ControllerHitScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ControllerHitScript>("ControllerHitScript");
}

void ControllerHitScript::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    GameScene* scene = GameScene::Current();
    if (!scene || !hit.collider) return;
    const std::string& name = hit.collider->object().name();
    // A controller can also bump into walls and the like; the name prefix drops those before the
    // lookup.
    if (!name.starts_with(ConstData::ENEMY_NAME)) return;
    BattleEnemy* enemy = scene->GetEnemyByID(name);
    if (!enemy || (enemy->EnemyType() != EnemyType::E_ZOMBIE && enemy->EnemyType() != EnemyType::E_NURSE))
        return;
    engine::Rigidbody* body = hit.collider->attachedRigidbody();
    // A body still rising from its grave is kinematic, as SetInGrave makes it, and is left to its
    // own movement.
    if (!body || body->isKinematic()) return;
    const engine::Vec3& m = hit.moveDirection;
    // x and z exchanged, as the game has always pushed.
    body->SetVelocity(engine::Vec3(m.z, m.y, m.x) * 2.0f);
}
