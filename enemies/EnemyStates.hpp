#pragma once
#include "enemies/EnemyState.hpp"

namespace Dreadkin {

// The states every kind shares; one instance of each serves every enemy (Enemy::IDLE_STATE and so on).
// In every live state but the grave, hit points at 0 or below mean death at this step: OnDead, then
// DEAD_STATE, and nothing more this frame.

// Rising from a grave; hits are ignored by the enemy meanwhile.
class GraveBornState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// Waits until the player is within the detection range.
class IdleState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// Chases the player: path step, move, run clip; then a special state or the attack.
class CatchingState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// The hit reaction: the "Damage" clip, then idle.
class GotHitState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// For kinds that patrol; nothing of the base enters it.
class PatrolState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// Attacks at the kind's rate while the player stays within range or the attack clip runs.
class AttackState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// A corpse until its removal; hits change nothing.
class DeadState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
    void OnHit(Enemy& enemy) override;
};

}  // namespace Dreadkin
