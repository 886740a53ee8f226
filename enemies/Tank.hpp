#pragma once
#include "enemies/Enemy.hpp"
#include "enemies/KindState.hpp"

namespace Dreadkin {

class Tank;

// The charge's wind-up: the shout and the "Rush01" clip. Like the other charge states it ignores hits.
class RushingStartState : public KindState<Tank> {
public:
    void Step(Tank& tank, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

// The charge itself, until the end point, the player or 3 s.
class RushingState : public KindState<Tank> {
public:
    void Step(Tank& tank, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

// The blow of body and left hand that ends a charge.
class RushingAttackState : public KindState<Tank> {
public:
    void Step(Tank& tank, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

// The heavy kind: a slow blow at close range and, every `rushingInterval` seconds when nothing blocks
// the way, a charge through the player's position that batters the player, other enemies and wood
// boxes. It moves with its character controller; on the arena map it walks a circuit of the battle's
// path points while it cannot see the player.
class Tank : public Enemy {
public:
    static EnemyState* const RUSHINGSTART_STATE;
    static EnemyState* const RUSHING_STATE;
    static EnemyState* const RUSHINGATTACK_STATE;

    void Init(engine::Object* gObject) override;
    void CheckHit() override;
    void OnHit(DamageProperty& dp, WeaponType weaponType, bool criticalAttack) override;
    void OnAttack() override;
    void FindPath() override;
    void OnDead() override;
    EnemyState* EnterSpecialState(float deltaTime) override;
    void StepState(float deltaTime) override;
    void DoMove(float deltaTime) override;

    // One frame of the charge; true when it ends.
    bool Rush(float deltaTime);
    // One frame of the end blow; true once "Rush03" has played through.
    bool RushAttack(float deltaTime);

    // The wind-up clip has played through.
    bool RushStartEnded() const;
    // "Shout", not restarted while it plays.
    void Shout();
    const engine::Vec3& RushingTarget() const { return rushingTarget; }

protected:
    // The arena's circuit over the battle's path points.
    void FollowCircuit();

    engine::Handle<engine::Collider> handCollider;      // the normal blow
    engine::Handle<engine::Collider> leftHandCollider;  // the blow that ends a charge
    bool startAttacking = false;                        // a normal blow's hit test is pending
    float rushingInterval = 0.0f;
    float rushingSpeed = 0.0f;         // units per second
    float rushingDamage = 0.0f;        // charge contact, to the player and to other enemies
    float rushingAttackDamage = 0.0f;  // the end blow
    float lastRushingTime = -99.0f;    // the last charge attempt, blocked ones included
    engine::Vec3 rushingTarget{0, 0, 0};
    bool rushingCollided = false;  // this charge has hit the player
    bool rushingAttacked = false;  // this charge's end blow has been tested
    bool onCircuit = false;        // the path finder was replaced by the arena's circuit
};

}  // namespace Dreadkin
