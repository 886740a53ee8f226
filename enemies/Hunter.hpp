#pragma once
#include "enemies/Enemy.hpp"
#include "enemies/KindState.hpp"

namespace Dreadkin {

class Hunter;

// The leap: flight, landing strike, landing clip, then idle. Hits lower the hit points but never
// interrupt it.
class JumpState : public KindState<Hunter> {
public:
    void Step(Hunter& hunter, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

// Stands and watches the player for 2 s, then leaps when the player is in leaping range or chases.
class LookAroundState : public KindState<Hunter> {
public:
    void Step(Hunter& hunter, float deltaTime) override;
};

// The leaping kind: it chases with its character controller, now and then stops to look around or,
// between 8 and 15 units from the player, leaps at where the player stands and strikes on landing.
class Hunter : public Enemy {
public:
    static EnemyState* const JUMP_STATE;
    static EnemyState* const LOOKAROUND_STATE;

    void Init(engine::Object* gObject) override;
    void CheckHit() override;
    void OnHit(DamageProperty& dp, WeaponType weaponType, bool criticalAttack) override;
    void OnAttack() override;
    void OnDead() override;
    EnemyState* EnterSpecialState(float deltaTime) override;
    void DoMove(float deltaTime) override;
    void DoLogic(float deltaTime) override;
    void StepState(float deltaTime) override;

    // One frame of the leap; true once the landing clip has played through.
    bool Jump(float deltaTime);
    // More than 5.5 s since the last leap and the player between 8 and 15 units away (exclusive).
    bool ReadyForJump() const;
    // A throw at horizontal speed 10 over the floor point where the player stands now.
    void StartJump();
    // More than 2 s since the look-around began.
    bool LookAroundTimOut() const;
    // The landing clip has been started.
    bool JumpEnded() const { return jumpended; }
    // The turn toward where the player stands, kept level.
    void FacePlayer();

protected:
    // Only its bounds are read, during an attack or a leap; the rest of the time it is switched off.
    void HandCounts(bool on);

    engine::Handle<engine::Collider> handCollider;
    float rushingDamage = 0.0f;  // the landing strike
    float lastRushingTime = -99.0f;
    // The leap's velocity in units per second; also the dead hunter's fall.
    engine::Vec3 speed{0, 0, 0};
    bool jumpended = false;
};

}  // namespace Dreadkin
