/*
 * Drives a melee enemy whose blow counts by overlap of bounds, at most once per attack. OnAttack
 * starts the clip, clears `attacked` and switches the hand collider on; CheckHit then tests the
 * hand against the player until a hit sets the flag and switches the hand off. DoLogic also
 * switches it off outside the attack state.
 */
#include "enemies/Zombie.hpp"

#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/Timer.hpp"
#include "engine/Animation.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {
constexpr float kShoutInterval = 8.0f;
// The hand lands from this fraction of the attack clip on.
constexpr float kHitFraction = 0.4f;
}  // namespace

void Zombie::Init(engine::Object* gObject) {
    Enemy::Init(gObject);
    engine::Transform* hand = gObject ? gObject->transform().Find("gongjipengzhuang") : nullptr;
    handCollider = hand ? hand->object().GetComponent<engine::Collider>() : nullptr;
    if (gObject && !handCollider) ReportMissingPart("hand child \"gongjipengzhuang\" with a collider");
    HandCounts(false);
    lastTarget = engine::Vector3::Zero;
    TakeMonsterConfig("Zombie");
    RandomRunAnimation();
    // Must follow the random draw, whose clip it replaces. The stats scale from their values at
    // this point: hp 100 and damage 10 become 300 and 20.
    if (isElite) {
        runAnimationName = AnimationName::ENEMY_RUN02;
        SetClipSpeed(runAnimationName, 1.5f);
        hp *= 3.0f;
        attackDamage *= 2.0f;
        runSpeed += 2.0f;
    }
    TimerManager::GetInstance().SetTimer(TimerName::ZOMBIE_AUDIO, kShoutInterval, true);
}

void Zombie::RandomRunAnimation() {
    const int r = engine::Random::Range(0, 10);
    if (r < 7)
        runAnimationName = AnimationName::ENEMY_RUN;
    else if (r == 7)
        runAnimationName = AnimationName::ENEMY_RUN01;
    else if (r == 8)
        runAnimationName = AnimationName::ENEMY_RUN02;
    else
        runAnimationName = AnimationName::ENEMY_RUN03;
    SetClipSpeed(runAnimationName, 1.25f);
}

void Zombie::OnAttack() {
    Enemy::OnAttack();
    Animate(AnimationName::ENEMY_ATTACK, engine::WrapMode::ClampForever);
    attacked = false;
    lastAttackTime = engine::Time::Now();
    HandCounts(true);
}

void Zombie::HandCounts(bool on) {
    if (engine::Collider* hand = handCollider.get()) hand->SetEnabled(on);
}

void Zombie::CheckHit() {
    // In a 2 s clip, tests start at 0.8 s. A miss leaves `attacked` false, so later calls test
    // again.
    if (attacked || !IsAnimationPlayedPercentage(AnimationName::ENEMY_ATTACK, kHitFraction)) return;
    engine::Collider* body = PlayerCollider();
    engine::Collider* hand = handCollider.get();
    if (!body || !hand) return;
    if (!hand->bounds().Intersects(body->bounds())) return;
    if (player) player->OnHit(attackDamage);
    attacked = true;
    HandCounts(false);
}

void Zombie::DoLogic(float deltaTime) {
    Enemy::DoLogic(deltaTime);
    // An attack that ends without a hit never reaches the switch-off in CheckHit, so the hand is
    // turned off here.
    if (state != ATTACK_STATE) HandCounts(false);
    ShoutWhenReady(TimerName::ZOMBIE_AUDIO);
}

}  // namespace Dreadkin
