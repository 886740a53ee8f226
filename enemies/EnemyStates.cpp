/*
 * Runs one step of an enemy's behaviour: the current state calls the enemy's own methods, then may
 * assign the next state. The state objects hold no data, so progress lives in the Enemy, and a new
 * state first acts on a later step. Living states test hit points first, so a dying enemy neither
 * moves nor attacks in that step.
 */
#include "enemies/EnemyStates.hpp"

#include "core/Constants.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Animation.hpp"

namespace Dreadkin {

void EnemyState::NextState(Enemy&, float, Player*) {}

void EnemyState::OnHit(Enemy& enemy) {
    enemy.SetState(Enemy::GOTHIT_STATE);
}

// OnDead runs while the enemy still holds its old state. DeadState never calls this, so its steps
// do not repeat the death.
bool EnemyState::DiesAtZeroHp(Enemy& enemy) {
    if (enemy.HP() > 0.0f) return false;
    enemy.OnDead();
    enemy.SetState(Enemy::DEAD_STATE);
    return true;
}

void GraveBornState::NextState(Enemy& enemy, float deltaTime, Player*) {
    if (DiesAtZeroHp(enemy)) return;
    enemy.Animate(AnimationName::ENEMY_IDLE, engine::WrapMode::Loop);
    if (enemy.MoveFromGrave(deltaTime)) {
        enemy.SetInGrave(false);
        enemy.SetState(Enemy::IDLE_STATE);
    }
}

void IdleState::NextState(Enemy& enemy, float, Player*) {
    if (DiesAtZeroHp(enemy)) return;
    enemy.Animate(AnimationName::ENEMY_IDLE, engine::WrapMode::Loop);
    // Squared distances avoid a root: with a range of 10, 99 starts the chase and exactly 100 does
    // not.
    if (enemy.GetSqrDistanceFromPlayer() < enemy.DetectionRange() * enemy.DetectionRange())
        enemy.SetState(Enemy::CATCHING_STATE);
}

void CatchingState::NextState(Enemy& enemy, float deltaTime, Player*) {
    if (DiesAtZeroHp(enemy)) return;
    enemy.FindPath();
    enemy.DoMove(deltaTime);
    enemy.Animate(enemy.RunAnimationName(), engine::WrapMode::Loop);
    // A special state wins; the attack test is then not evaluated.
    if (EnemyState* special = enemy.EnterSpecialState(deltaTime))
        enemy.SetState(special);
    else if (enemy.CouldEnterAttackState())
        enemy.SetState(Enemy::ATTACK_STATE);
}

void GotHitState::NextState(Enemy& enemy, float, Player*) {
    if (DiesAtZeroHp(enemy)) return;
    enemy.Animate(AnimationName::ENEMY_GOTHIT, engine::WrapMode::Once);
    if (enemy.GotHitAnimationEnds()) enemy.SetState(Enemy::IDLE_STATE);
}

void PatrolState::NextState(Enemy& enemy, float deltaTime, Player*) {
    if (DiesAtZeroHp(enemy)) return;
    enemy.Patrol(deltaTime);
}

void AttackState::NextState(Enemy& enemy, float, Player*) {
    if (DiesAtZeroHp(enemy)) return;
    if (enemy.CouldMakeNextAttack())
        enemy.OnAttack();
    else if (enemy.AttackAnimationEnds())
        enemy.Animate(AnimationName::ENEMY_IDLE, engine::WrapMode::Loop);
    enemy.CheckHit();
    // Both conditions are needed, so a player stepping out of range does not cut a swing short.
    if (enemy.GetSqrDistanceFromPlayer() >= enemy.AttackRange() * enemy.AttackRange() &&
        enemy.AttackAnimationEnds())
        enemy.SetState(Enemy::CATCHING_STATE);
}

void DeadState::NextState(Enemy& enemy, float, Player*) {
    enemy.RemoveDeadBodyTimer();
}

// The inherited reaction would put a corpse into GOTHIT_STATE, whose next step would run OnDead
// again.
void DeadState::OnHit(Enemy&) {}

}  // namespace Dreadkin
