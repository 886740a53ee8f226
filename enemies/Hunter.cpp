/*
 * Runs an enemy that chases, pauses to watch the player and leaps. EnterSpecialState chooses
 * between the pause and the leap; StartJump sets the throw and Jump flies it frame by frame,
 * calling CheckHit on landing. StepState sends the two special states to their own Step and leaves
 * the rest to Enemy. The state objects are shared by all hunters, so timers, velocity and flags
 * live in the Hunter. lastRushingTime times both the flight and the wait for the next leap.
 */
#include "enemies/Hunter.hpp"

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/AudioPlayer.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {

JumpState gJumpState;
LookAroundState gLookAroundState;

// The leap covers the ground at this horizontal speed, units per second.
constexpr float kJumpSpeed = 10.0f;
// Longer than kSpecialAfterJump: between 5 and 5.5 s after a leap the hunter can choose to look
// around but not to leap.
constexpr float kJumpInterval = 5.5f;
constexpr float kSpecialAfterJump = 5.0f;
constexpr float kSpecialAfterLookAround = 10.0f;
constexpr float kLookAroundTime = 2.0f;
constexpr float kMinJumpSqrDistance = 64.0f;   // 8 units
constexpr float kMaxJumpSqrDistance = 225.0f;  // 15 units
// The flight is over once the hunter is this low again after the first half second, or after 4 s.
constexpr float kLandedHeight = 10000.3f;
constexpr float kFlightLimit = 4.0f;
// The landing clip starts this low after the first half second, after 2 s, or on the ground.
constexpr float kLandingHeight = 10001.7f;
constexpr float kLandingLimit = 2.0f;
constexpr float kTakeOffTime = 0.5f;
// Rifle and saw hits come so fast that only one in this many seconds makes the hunter flinch.
constexpr float kRapidHitReaction = 0.3f;
constexpr float kHitFraction = 0.6f;

}  // namespace

EnemyState* const Hunter::JUMP_STATE = &gJumpState;
EnemyState* const Hunter::LOOKAROUND_STATE = &gLookAroundState;

void JumpState::Step(Hunter& hunter, float deltaTime) {
    if (DiesAtZeroHp(hunter)) return;
    // Jump moves the hunter and must run on each frame of the state; the flying clip loops until
    // Jump has started the landing clip.
    if (hunter.Jump(deltaTime))
        hunter.SetState(Enemy::IDLE_STATE);
    else if (!hunter.JumpEnded())
        hunter.Animate(AnimationName::ENEMY_JUMPING, engine::WrapMode::Loop);
}

void JumpState::OnHit(Enemy&) {}

void LookAroundState::Step(Hunter& hunter, float) {
    if (DiesAtZeroHp(hunter)) return;
    hunter.Animate(AnimationName::ENEMY_IDLE, engine::WrapMode::Loop);
    hunter.FacePlayer();
    if (!hunter.LookAroundTimOut()) return;
    // The range is checked here because the player may have moved during the 2 s.
    if (hunter.ReadyForJump()) {
        hunter.StartJump();
        hunter.SetState(Hunter::JUMP_STATE);
    } else {
        hunter.SetState(Enemy::CATCHING_STATE);
    }
}

void Hunter::Init(engine::Object* gObject) {
    Enemy::Init(gObject);
    handCollider = FindHandCollider("gongjipengzhuang");
    HandCounts(false);
    if (gObject && !controller) ReportMissingPart("character controller to move with");
    lastTarget = engine::Vector3::Zero;
    onhitRate = 10.0f;
    // Far enough in the past that the first leap need not wait.
    lastRushingTime = -99.0f;
    attackRange = 3.0f;
    detectionRange = 120.0f;
    // Without a config rushingDamage keeps its value, 0 in a new hunter.
    if (const MonsterConfig* config = TakeMonsterConfig("Hunter"))
        rushingDamage = config->rushDamage * DamageFactor();
    if (isElite) hp *= 1.5f;
    SetClipSpeed(AnimationName::ENEMY_RUN, 1.5f);
    if (engine::Animation* anim = animation.get()) {
        const std::pair<std::string_view, engine::WrapMode> modes[] = {
            {AnimationName::ENEMY_JUMPSTART, engine::WrapMode::ClampForever},
            {AnimationName::ENEMY_JUMPING, engine::WrapMode::Loop},
            {AnimationName::ENEMY_JUMPGEND, engine::WrapMode::ClampForever}};
        for (const auto& [clipName, mode] : modes)
            if (engine::AnimationState* clip = (*anim)[clipName]) clip->wrapMode = mode;
    }
}

void Hunter::HandCounts(bool on) {
    if (engine::Collider* hand = handCollider.get()) hand->SetEnabled(on);
}

void Hunter::FacePlayer() {
    engine::Transform* model = enemyTransform.get();
    if (!model) return;
    const engine::Vec3 at = PlayerPosition();
    model->LookAt(engine::Vec3(at.x, model->position().y, at.z));
}

void Hunter::DoMove(float deltaTime) {
    WalkWithController(deltaTime, 0.2f);
}

void Hunter::DoLogic(float deltaTime) {
    Enemy::DoLogic(deltaTime);
    // Covers each way out of an attack or a leap, so the states need not switch the hand off
    // themselves.
    if (state != ATTACK_STATE && state != JUMP_STATE) HandCounts(false);
    if (state == DEAD_STATE) {
        // The corpse drops onto the floor.
        speed = engine::Physics::gravity() * 10.0f;
        // speed is set afresh on each frame and does not add up, so the fall is steady: a gravity
        // of -9.8 gives 98 units per second.
        if (engine::CharacterController* body = controller.get()) body->Move(speed * deltaTime);
    }
}

void Hunter::StepState(float deltaTime) {
    if (!KindState<Hunter>::StepOwn(*this, {&gJumpState, &gLookAroundState}, deltaTime))
        Enemy::StepState(deltaTime);
}

EnemyState* Hunter::EnterSpecialState(float) {
    target = FindPlayerModel();
    const float now = engine::Time::Now();
    // One gate for both acts: a leap blocks either for 5 s, a look-around for 10 s, its own 2 s
    // included.
    if (!(now - lastRushingTime > kSpecialAfterJump && now - lookAroundStartTime > kSpecialAfterLookAround))
        return nullptr;
    const int r = engine::Random::Range(0, 100);
    // The roll is made on each call that passes the waits, so a hunter outside leaping range gets
    // another chance to look around.
    if (r <= 9) {
        lookAroundStartTime = now;
        spawnCenter = GetPosition();
        return LOOKAROUND_STATE;
    }
    if (ReadyForJump()) {
        StartJump();
        return JUMP_STATE;
    }
    return nullptr;
}

bool Hunter::ReadyForJump() const {
    if (!(engine::Time::Now() - lastRushingTime > kJumpInterval)) return false;
    const float sqr = GetSqrDistanceFromPlayer();
    return sqr > kMinJumpSqrDistance && sqr < kMaxJumpSqrDistance;
}

bool Hunter::LookAroundTimOut() const {
    return engine::Time::Now() - lookAroundStartTime > kLookAroundTime;
}

void Hunter::StartJump() {
    lastRushingTime = engine::Time::Now();
    const engine::Vec3 position = GetPosition();
    const engine::Vec3 playerPos = PlayerPosition();
    // Both ends on the floor, so the throw comes back to the floor over the player's spot.
    const engine::Vec3 from(position.x, Constant::FLOORHEIGHT, position.z);
    const engine::Vec3 to(playerPos.x, Constant::FLOORHEIGHT, playerPos.z);
    // The upward speed is half of what gravity takes away during the flight, which brings the
    // hunter back to its starting height after t. For 12 units and a gravity of -10, t is 1.2 s
    // and the upward speed 6: 6 * 1.2 - 5 * 1.2 * 1.2 = 0.
    const float t = engine::Vector3::Distance(from, to) / kJumpSpeed;
    const float g = engine::Physics::gravity().y;
    speed = engine::Vector3::Normalize(to - from) * kJumpSpeed + engine::Vector3::Up * (-0.5f * g * t);
    if (engine::Animation* anim = animation.get()) anim->CrossFade(AnimationName::ENEMY_JUMPSTART);
    if (audio) audio->PlayAudio(AudioName::SPECIAL);
    // Must be reset here, or Jump would skip the landing clip of this leap.
    jumpended = false;
    HandCounts(true);
}

bool Hunter::Jump(float deltaTime) {
    const float e = engine::Time::Now() - lastRushingTime;
    engine::CharacterController* body = controller.get();
    // The first half second is left out because the hunter is still near the floor then and would
    // count as landed. Once down, it stands still and strikes instead of moving.
    if ((e > kTakeOffTime && GetPosition().y <= kLandedHeight) || e > kFlightLimit) {
        CheckHit();
    } else if (body) {
        speed += engine::Physics::gravity() * deltaTime;
        body->Move(speed * deltaTime);
    }
    const bool grounded = body && body->isGrounded();
    // Looser limits than the ones above, so the landing clip can begin while the hunter is still
    // coming down: at height 10001.7 against 10000.3.
    if (!((e > kTakeOffTime && GetPosition().y <= kLandingHeight) || e > kLandingLimit || grounded))
        return false;
    if (!jumpended) {
        if (engine::Animation* anim = animation.get()) anim->CrossFade(AnimationName::ENEMY_JUMPGEND);
        jumpended = true;
    }
    return IsAnimationPlayedPercentage(AnimationName::ENEMY_JUMPGEND, 1.0f);
}

void Hunter::CheckHit() {
    const float now = engine::Time::Now();
    if (now - lastAttackTime < attackFrequency) {
        // An attack is running: its hand lands once, from 60 % of the clip on.
        if (attacked || !IsAnimationPlayedPercentage(AnimationName::ENEMY_ATTACK, kHitFraction)) return;
        // A miss leaves `attacked` false, so later frames of the same attack try again.
        if (!BoundsMeet(handCollider.get(), PlayerCollider())) return;
        if (player) player->OnHit(attackDamage);
        attacked = true;
        return;
    }
    // No attack running, as at the end of a leap: the landing strike, which also holds further
    // strikes off for an attack's length.
    if (!BoundsMeet(handCollider.get(), PlayerCollider())) return;
    if (player) player->OnHit(rushingDamage);
    lastAttackTime = now;
}

void Hunter::OnAttack() {
    Enemy::OnAttack();
    Animate(AnimationName::ENEMY_ATTACK, engine::WrapMode::ClampForever);
    attacked = false;
    lastAttackTime = engine::Time::Now();
    HandCounts(true);
}

void Hunter::OnHit(DamageProperty& dp, WeaponType weaponType, bool) {
    // A hunter in this state takes neither damage nor a flinch.
    if (state == GRAVEBORN_STATE) return;
    TakeHitDamage(dp, 0.5f);
    const float now = engine::Time::Now();
    const bool rapid = weaponType == WeaponType::AssaultRifle || weaponType == WeaponType::Saw;
    // The damage is already taken; just the flinch is dropped. gotHitTime keeps its value here, so
    // with a hit every 0.1 s a flinch still comes about every 0.4 s.
    if (rapid && !(now - gotHitTime > kRapidHitReaction)) return;
    gotHitTime = now;
    if (state) state->OnHit(*this);
}

void Hunter::OnDead() {
    if (gameScene) gameScene->IncreaseKills();
    PlaceCorpse();
    PlayBloodEffect();
    deadTime = engine::Time::Now();
    if (engine::Animation* anim = animation.get()) {
        if (engine::AnimationState* death = (*anim)[AnimationName::ENEMY_DEATH1])
            death->wrapMode = engine::WrapMode::ClampForever;
        // From its start, without a fade.
        anim->Stop();
        anim->Play(AnimationName::ENEMY_DEATH1);
    }
    // Death can come in the middle of an attack or a leap, with the hand still on.
    HandCounts(false);
    engine::Object* model = enemyObject.get();
    if (model) {
        model->SetLayer(PhysicsLayer::DEADBODY);
        model->SendMessage("OnLoot");
    }
    if (gameScene) GameApp::GetInstance().GetGameState().Achievement().KillEnemy();
}

}  // namespace Dreadkin
