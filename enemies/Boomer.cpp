/*
 * Adds a suicide attack to the common enemy. EnterSpecialState starts the attack clip once the
 * player is in reach, the explode state waits for the clip to play through, and OnAttack then
 * hurts a near player and spends the boomer's own hit points.
 */
#include "enemies/Boomer.hpp"

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"

namespace Dreadkin {

namespace {
BoomerExplodeState gExplodeState;
constexpr float kBlastRadius = 5.0f;
}  // namespace

EnemyState* const Boomer::EXPLODE_STATE = &gExplodeState;

void BoomerExplodeState::NextState(Enemy& enemy, float, Player*) {
    // Asked first, so a boomer that dies in mid clip does not attack as well.
    if (DiesAtZeroHp(enemy)) return;
    if (enemy.IsAnimationPlayedPercentage(AnimationName::ENEMY_ATTACK, 1.0f)) enemy.OnAttack();
}

void Boomer::Init(engine::Object* gObject) {
    Enemy::Init(gObject);
    explodeObject = rConfig ? rConfig->boomerExplosion : nullptr;
    lastTarget = engine::Vector3::Zero;
    TakeMonsterConfig("Boomer");
    // Comes after TakeMonsterConfig, which would overwrite it: 100 hit points and 10 damage become
    // 200 and 15.
    if (isElite) {
        hp *= 2.0f;
        attackDamage *= 1.5f;
    }
}

EnemyState* Boomer::EnterSpecialState(float) {
    if (!(GetSqrDistanceFromPlayer() < attackRange * attackRange)) return nullptr;
    Animate(AnimationName::ENEMY_ATTACK, engine::WrapMode::Loop);
    return EXPLODE_STATE;
}

void Boomer::OnAttack() {
    Enemy::OnAttack();
    Explode();
}

void Boomer::Explode() {
    if (GetSqrDistanceFromPlayer() < kBlastRadius * kBlastRadius && player) player->OnHit(attackDamage);
    DamageProperty self;
    self.damage = hp;
    OnHit(self, WeaponType::NoGun, true);
}

void Boomer::OnDead() {
    engine::Object::Instantiate(explodeObject, GetPosition(), engine::Quaternion::Identity);
    // Set before the base call, which then takes the bursting branch even after a plain hit.
    criticalAttacked = true;
    Enemy::OnDead();
}

}  // namespace Dreadkin
