#include "enemies/Enemy.hpp"

#include "core/AudioPlayer.hpp"
#include "enemies/EnemyState.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody.hpp"
#include "weapons/DamageProperty.hpp"

// The enemy's behaviour (states, path following, hits and death) is being built; until then an enemy
// binds to its model and stands still, so its callers link.

namespace Dreadkin {

class IPathFinding {
public:
    virtual ~IPathFinding() = default;
};

void EnemyState::NextState(Enemy&, float, Player*) {}
void EnemyState::OnHit(Enemy& enemy) {
    enemy.SetState(Enemy::GOTHIT_STATE);
}

EnemyState* const Enemy::GRAVEBORN_STATE = nullptr;
EnemyState* const Enemy::IDLE_STATE = nullptr;
EnemyState* const Enemy::CATCHING_STATE = nullptr;
EnemyState* const Enemy::GOTHIT_STATE = nullptr;
EnemyState* const Enemy::PATROL_STATE = nullptr;
EnemyState* const Enemy::ATTACK_STATE = nullptr;
EnemyState* const Enemy::DEAD_STATE = nullptr;

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

bool Enemy::CouldEnterAttackState() {
    return false;
}
void Enemy::Init(engine::Object* gObject) {
    enemyObject = gObject;
    if (!gObject) return;
    enemyTransform = &gObject->transform();
    collider = gObject->GetComponent<engine::Collider>();
}
void Enemy::CheckHit() {}
void Enemy::OnHit(DamageProperty& dp, WeaponType, bool) {
    hp -= dp.damage;
}
void Enemy::OnAttack() {}
void Enemy::PlayDeadEffects() {}
void Enemy::PlayBloodEffect() {}
void Enemy::PlayBodyExlodeEffect() {}
void Enemy::FindPath() {}
void Enemy::Patrol(float) {}
void Enemy::OnDead() {}
bool Enemy::OnSpecialState(float) {
    return false;
}
EnemyState* Enemy::EnterSpecialState(float) {
    return nullptr;
}
void Enemy::DoMove(float) {}
void Enemy::DoLogic(float) {}

engine::Vec3 Enemy::GetPosition() const {
    return enemyTransform ? enemyTransform->position() : engine::Vec3(0, 0, 0);
}
engine::Transform* Enemy::GetTransform() const {
    return enemyTransform.get();
}
engine::Collider* Enemy::GetCollider() const {
    return collider.get();
}
engine::Transform* Enemy::GetAimedTransform() const {
    return aimedTransform.get();
}
void Enemy::SetSpawn(EnemySpawnScript*) {}
float Enemy::GetSqrDistanceFromPlayer() const {
    return 0.0f;
}
bool Enemy::CouldMakeNextAttack() const {
    return false;
}
bool Enemy::IsAnimationPlayedPercentage(std::string_view, float) const {
    return false;
}
bool Enemy::AttackAnimationEnds() const {
    return true;
}
bool Enemy::GotHitAnimationEnds() const {
    return true;
}
void Enemy::Animate(std::string_view, engine::WrapMode) {}
void Enemy::SetInGrave(bool) {}
bool Enemy::MoveFromGrave(float) {
    return true;
}
void Enemy::PlayBloodExplodeEffect(const engine::Vec3&) {}
void Enemy::RemoveDeadBodyTimer() {}
void Enemy::RemoveExceptionPositionEnemy() {}
engine::Object* Enemy::EnemyObject() const {
    return enemyObject.get();
}

}  // namespace Dreadkin
