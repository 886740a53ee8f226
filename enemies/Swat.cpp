/*
 * Drives an enemy that throws one bomb in an attack. OnAttack starts the clip and clears
 * `attacked`; CheckHit waits for the throwing point of that clip, launches the bomb and sets the
 * flag, so later calls do nothing until the next attack. The bomb takes the damage value with it.
 */
#include "enemies/Swat.hpp"

#include "battle/GameScene.hpp"
#include "core/Constants.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Timer.hpp"
#include "enemies/CopBombScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {
constexpr float kShoutInterval = 12.0f;
constexpr float kThrowSpeed = 5.0f;
constexpr float kMaxHeightDifference = 2.0f;
// The bomb leaves the hand from this fraction of the attack clip on.
constexpr float kThrowFraction = 0.6f;
}  // namespace

void Swat::Init(engine::Object* gObject) {
    Enemy::Init(gObject);
    attackRange = 14.0f;
    TakeMonsterConfig("Swat");
    runAnimationName = AnimationName::ENEMY_RUN;
    if (isElite) {
        SetClipSpeed(runAnimationName, 1.2f);
        hp *= 1.5f;
        attackDamage *= 1.5f;
        runSpeed += 2.0f;
    }
    TimerManager::GetInstance().SetTimer(TimerName::NURSE_AUDIO, kShoutInterval, true);
}

void Swat::RandomRunAnimation() {
    runAnimationName = AnimationName::ENEMY_RUN;
}

bool Swat::CouldEnterAttackState() {
    // The throw is aimed at the SWAT's own height, so this bounds the error when the player stands
    // on another level.
    return Enemy::CouldEnterAttackState() &&
           engine::Mathf::Abs(GetPosition().y - PlayerPosition().y) < kMaxHeightDifference;
}

void Swat::OnAttack() {
    Enemy::OnAttack();
    Animate(AnimationName::ENEMY_ATTACK, engine::WrapMode::ClampForever);
    if (engine::Transform* model = enemyTransform.get()) model->LookAt(PlayerPosition());
    attacked = false;
    lastAttackTime = engine::Time::Now();
}

void Swat::CheckHit() {
    if (attacked || !IsAnimationPlayedPercentage(AnimationName::ENEMY_ATTACK, kThrowFraction)) return;
    // The positions are read at the moment of the throw, so the aim follows a player who moved
    // during the swing.
    const engine::Vec3 from = GetPosition();
    const engine::Vec3 playerPos = PlayerPosition();
    // Used below as an impulse, so it equals the starting speed for a body of mass 1 and is twice
    // that speed for mass 2.
    const engine::Vec3 velocity =
        ThrowVelocity(from, engine::Vec3(playerPos.x, from.y, playerPos.z), kThrowSpeed, 0.25f);
    const ResourceConfigScript* config = rConfig.get();
    if (engine::Object* bomb =
            engine::Object::Instantiate(config ? config->copBomb : nullptr, from + engine::Vector3::Up,
                                        engine::Quaternion::LookRotation(-velocity))) {
        if (auto* fuse = bomb->GetComponent<CopBombScript>()) fuse->damage = attackDamage;
        // An impulse, so a heavier bomb flies shorter.
        if (auto* body = bomb->GetComponent<engine::Rigidbody>())
            body->AddForce(velocity, engine::ForceMode::Impulse);
    }
    // Set even when no bomb could be made, so the attack is spent either way.
    attacked = true;
}

void Swat::DoLogic(float deltaTime) {
    Enemy::DoLogic(deltaTime);
    ShoutWhenReady(TimerName::NURSE_AUDIO);
}

}  // namespace Dreadkin
