/*
 * Runs a heavy enemy that chases, strikes and charges. On the arena scene FollowCircuit steers it
 * around a ring of points; elsewhere it uses the base's path finding. A charge passes through
 * three states: EnterSpecialState fixes the end point and starts the wind-up, Rush drives the tank
 * there and hurts what it meets, and RushAttack deals the closing blow. lastRushingTime times both
 * the charge and the wait for the next one. The state objects are shared by all tanks, so what a
 * charge needs to remember lives in the Tank.
 */
#include "enemies/Tank.hpp"

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Hittable.hpp"
#include "battle/Player.hpp"
#include "core/AchievementState.hpp"
#include "core/AudioPlayer.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "enemies/FastPathFinding.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {

RushingStartState gRushingStartState;
RushingState gRushingState;
RushingAttackState gRushingAttackState;

constexpr int kWallMask =
    (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::TRANSPARENT_WALL) | (1 << PhysicsLayer::TANK_WALL);
// The player's layer is included so that the ray stops at whichever comes first, the player or a
// wall.
constexpr int kSightMask = kWallMask | (1 << PhysicsLayer::PLAYER);
constexpr float kSightLength = 100.0f;
// The circuit is re-planned at most this often, in seconds, whatever the tank's speed.
constexpr float kCircuitStep = 0.5f;
constexpr float kCircuitReachSqr = 4.0f;  // 2 units
// A charge starts only from the floor (the wave director drops a tank in from 2 units up).
constexpr float kChargeHeight = 10000.3f;
constexpr float kChargeOvershoot = 5.0f;
// Counted from EnterSpecialState, so the wind-up clip uses up part of it.
constexpr float kChargeTime = 3.0f;
constexpr float kChargeReachSqr = 1.0f;       // 1 unit from the end point
constexpr float kChargeNearPlayerSqr = 4.0f;  // 2 units from the player
constexpr float kContactSqr = 25.0f;          // 5 units
constexpr float kBlowFraction = 0.8f;
constexpr float kEndBlowFraction = 0.3f;
// Rifle and saw hits rarely make the tank flinch, and never twice within this many seconds.
constexpr float kRapidHitReaction = 2.0f;

void SwitchCounts(const engine::Handle<engine::Collider>& hand, bool on) {
    if (engine::Collider* reach = hand.get()) reach->SetEnabled(on);
}

}  // namespace

EnemyState* const Tank::RUSHINGSTART_STATE = &gRushingStartState;
EnemyState* const Tank::RUSHING_STATE = &gRushingState;
EnemyState* const Tank::RUSHINGATTACK_STATE = &gRushingAttackState;

void RushingStartState::Step(Tank& tank, float) {
    if (DiesAtZeroHp(tank)) return;
    tank.Shout();
    if (!tank.RushStartEnded()) return;
    tank.SetState(Tank::RUSHING_STATE);
    tank.Animate(AnimationName::ENEMY_RUSHING, engine::WrapMode::Loop);
}

void RushingStartState::OnHit(Enemy&) {}

void RushingState::Step(Tank& tank, float deltaTime) {
    if (DiesAtZeroHp(tank)) return;
    // At the end of the charge Rush starts the closing clip, whose progress RushAttack then reads.
    if (tank.Rush(deltaTime)) tank.SetState(Tank::RUSHINGATTACK_STATE);
}

// A flinch cannot break off a charge; Step still ends it when the hit points run out.
void RushingState::OnHit(Enemy&) {}

void RushingAttackState::Step(Tank& tank, float deltaTime) {
    if (DiesAtZeroHp(tank)) return;
    if (tank.RushAttack(deltaTime)) tank.SetState(Enemy::IDLE_STATE);
}

void RushingAttackState::OnHit(Enemy&) {}

void Tank::Init(engine::Object* gObject) {
    Enemy::Init(gObject);
    onCircuit = engine::Scenes::ActiveName() == SceneName::SCENE_ARENA;
    if (onCircuit) pathFinding = std::make_unique<FastPathFinding>();
    handCollider = FindHandCollider("gongjipengzhuang");
    leftHandCollider = FindHandCollider("gongjipengzhuangL");
    SwitchCounts(handCollider, false);
    SwitchCounts(leftHandCollider, false);
    if (gObject && !controller) ReportMissingPart("character controller to move with");
    // Zero stands for no target yet; FollowCircuit then takes the player's position.
    lastTarget = engine::Vector3::Zero;
    onhitRate = 10.0f;
    lastRushingTime = -99.0f;
    attackRange = 3.0f;
    startAttacking = false;
    rushingCollided = false;
    rushingAttacked = false;
    if (const MonsterConfig* config = TakeMonsterConfig("Tank")) {
        rushingInterval = config->rushInterval;
        rushingSpeed = config->rushSpeed;
        rushingDamage = config->rushDamage * DamageFactor();
        rushingAttackDamage = config->rushAttackDamage * DamageFactor();
    }
    // Comes after the config, because the values set there would overwrite the factors: a
    // rushingDamage of 50 becomes 60.
    if (isElite) {
        attackDamage *= 1.2f;
        rushingDamage *= 1.2f;
        rushingAttackDamage *= 1.2f;
        hp *= 1.2f;
        runSpeed += 1.0f;
    }
}

void Tank::DoMove(float deltaTime) {
    WalkWithController(deltaTime, 0.5f);
}

void Tank::FindPath() {
    if (onCircuit)
        FollowCircuit();
    else
        Enemy::FindPath();
}

void Tank::FollowCircuit() {
    engine::Transform* model = enemyTransform.get();
    if (!model) return;
    const float now = engine::Time::Now();
    // Only the choice of target waits for this step; the turn toward it at the end runs on each
    // call.
    if (now - lastPathFindingTime > kCircuitStep) {
        lastPathFindingTime = now;
        const engine::Vec3 position = model->position();
        const float h = position.y;
        const engine::Vec3 playerPos = PlayerPosition();
        if (lastTarget == engine::Vector3::Zero) lastTarget = playerPos;

        // At the tank's own height, so the sight ray runs level and does not dip or climb toward
        // the player.
        const engine::Vec3 level(playerPos.x, h, playerPos.z);
        ray =
            engine::Ray{position + engine::Vector3::Up * 0.5f, engine::Vector3::Normalize(level - position)};
        std::optional<engine::RaycastHit> sight = engine::Physics::Raycast(ray, kSightLength, kSightMask);
        rayhit = sight.value_or(engine::RaycastHit{});
        const int count = static_cast<int>(path.size());
        // Guards the index against a shorter or empty path. With no points it stays -1, so the
        // modulo by count below is never reached with 0.
        if (nextPoint >= count) nextPoint = -1;
        if (!sight) {
            // Nothing seen either way: the tank keeps its course.
        } else if (sight->object().name() == "Player") {
            // Walks straight at the player and leaves the circuit; once a wall hides the player,
            // the tank joins again at the nearest visible point.
            lastTarget = level;
            nextPoint = -1;
        } else if (nextPoint == -1) {
            // Joins the circuit at the nearest point it can see.
            float best = 999999.0f;
            for (int i = 0; i < count; ++i) {
                const engine::Vec3& point = path[static_cast<std::size_t>(i)];
                const float d = engine::Vector3::Distance(position, point);
                if (!(d < best)) continue;
                // The ray starts 0.8 up but keeps the direction and length of the line to the
                // point. A point behind a wall is passed over; if none is visible, the old target
                // stays and the next step tries again.
                if (engine::Physics::Raycast(position + engine::Vector3::Up * 0.8f, point - position, d,
                                             kWallMask))
                    continue;
                lastTarget = point;
                nextPoint = i;
                best = d;
            }
        } else if (engine::Vector3::SqrMagnitude(position - lastTarget) < kCircuitReachSqr) {
            // On to the neighbour that brings it nearer the player; on a tie the previous one.
            const int next = (nextPoint + 1) % count;
            // Adding count keeps the index from going negative: with 6 points and nextPoint 0,
            // next is 1 and previous is (0 + 6 - 1) % 6 = 5.
            const int previous = (nextPoint + count - 1) % count;
            auto cost = [&](int i) {
                const engine::Vec3& point = path[static_cast<std::size_t>(i)];
                // The way to the point counts as well: 8 + 5 = 13 for next loses to 9 + 3 = 12 for
                // previous, though next lies closer to the player.
                return engine::Vector3::Distance(point, playerPos) +
                       engine::Vector3::Distance(point, position);
            };
            nextPoint = cost(next) < cost(previous) ? next : previous;
            lastTarget = path[static_cast<std::size_t>(nextPoint)];
        }
    }
    // Levelled on each call, so LookAt does not tilt the tank and the reach test above measures
    // distance along the ground.
    lastTarget.y = model->position().y;
    model->LookAt(lastTarget);
}

void Tank::StepState(float deltaTime) {
    if (!KindState<Tank>::StepOwn(*this, {&gRushingStartState, &gRushingState, &gRushingAttackState},
                                  deltaTime))
        Enemy::StepState(deltaTime);
}

EnemyState* Tank::EnterSpecialState(float) {
    engine::Transform* model = enemyTransform.get();
    const float now = engine::Time::Now();
    if (!model || !(now - lastRushingTime > rushingInterval)) return nullptr;
    const engine::Vec3 position = model->position();
    if (!(position.y < kChargeHeight)) return nullptr;
    const engine::Vec3 playerPos = PlayerPosition();
    const engine::Vec3 aim(playerPos.x, position.y, playerPos.z);
    engine::Vec3 u = engine::Vector3::Normalize(aim - position);
    // A player standing right on the tank's spot gives no direction: the tank charges where it faces.
    if (u == engine::Vector3::Zero) u = model->forward();
    // With the player 10 units away the end point is at 15, so a player who steps aside is run
    // past.
    rushingTarget = aim + u * kChargeOvershoot;
    // A blocked attempt waits a full interval as well.
    lastRushingTime = now;
    // The whole run up to the end point must be clear of walls, including the 5 units behind the
    // player.
    if (engine::Physics::Raycast(position + engine::Vector3::Up * 0.5f, u,
                                 engine::Vector3::Distance(position, rushingTarget), kWallMask))
        return nullptr;
    model->LookAt(rushingTarget);
    rushingCollided = false;
    if (engine::Animation* anim = animation.get()) {
        if (engine::AnimationState* clip = (*anim)[AnimationName::ENEMY_RUSHINGSTART]) {
            clip->wrapMode = engine::WrapMode::ClampForever;
            clip->speed = 2.0f;
        }
        anim->CrossFade(AnimationName::ENEMY_RUSHINGSTART);
    }
    return RUSHINGSTART_STATE;
}

bool Tank::RushStartEnded() const {
    return IsAnimationPlayedPercentage(AnimationName::ENEMY_RUSHINGSTART, 1.0f);
}

void Tank::Shout() {
    if (audio) audio->PlayAudio(AudioName::SHOUT);
}

bool Tank::Rush(float deltaTime) {
    engine::Transform* model = enemyTransform.get();
    if (!model) return true;
    const float now = engine::Time::Now();
    model->LookAt(rushingTarget);
    // Half of gravity, taken as a steady downward speed, presses the tank to the ground while it
    // runs; it does not build up.
    if (engine::CharacterController* body = controller.get())
        body->Move((model->forward() * rushingSpeed + engine::Physics::gravity() * 0.5f) * deltaTime);

    // The player ahead within 5 units takes the charge once.
    if (!rushingCollided && PlayerCollider()) {
        // In the tank's own space z points ahead: a player at (3, 0, 3) is hit, with 18 below 25,
        // while one at (0, 0, 0.5) is not, being less than 1 unit ahead.
        const engine::Vec3 local = model->InverseTransformPoint(PlayerPosition());
        if (engine::Vector3::SqrMagnitude(local) < kContactSqr && local.z > 1.0f) {
            if (player) player->OnHit(rushingDamage);
            lastAttackTime = now;
            rushingCollided = true;
        }
    }

    engine::Collider* bodyCollider = collider.get();
    if (gameScene) {
        // Every frame of overlap hits again. OnHit leaves the table as it is, so the walk is safe.
        for (const auto& [key, other] : gameScene->GetEnemies()) {
            // Tanks do not hurt one another, and the dead are not hit again.
            if (!other || other.get() == this || other->IsDead() || other->EnemyType() == EnemyType::E_TANK)
                continue;
            if (!BoundsMeet(bodyCollider, other->GetCollider())) continue;
            // Made anew for each enemy, as OnHit takes it by reference and may change it.
            DamageProperty dp;
            dp.damage = rushingDamage;
            other->OnHit(dp, WeaponType::NoGun, true);
        }
        for (const engine::Handle<engine::Object>& handle : gameScene->GetWoodBoxes()) {
            engine::Object* box = handle.get();
            if (!box || !BoundsMeet(bodyCollider, box->GetComponent<engine::Collider>())) continue;
            if (auto* wood = box->GetComponent<Hittable>()) wood->OnHit(attackDamage);
        }
    }

    // The charge ends at the first of three: within 1 unit of the end point, within 2 units of the
    // player, or after 3 s. The time limit also frees a tank held up by an obstacle.
    const bool reached = engine::Vector3::SqrMagnitude(model->position() - rushingTarget) < kChargeReachSqr;
    if (!reached && !(GetSqrDistanceFromPlayer() < kChargeNearPlayerSqr) &&
        !(now - lastRushingTime > kChargeTime))
        return false;
    if (engine::Animation* anim = animation.get()) {
        if (engine::AnimationState* clip = (*anim)[AnimationName::ENEMY_RUSHINGEND])
            clip->wrapMode = engine::WrapMode::ClampForever;
        anim->CrossFade(AnimationName::ENEMY_RUSHINGEND);
    }
    SwitchCounts(leftHandCollider, true);
    return true;
}

bool Tank::RushAttack(float) {
    if (!rushingAttacked) {
        // Before 30 % of the clip the blow is not tested, which is 0.6 s into a clip of 2 s.
        if (!IsAnimationPlayedPercentage(AnimationName::ENEMY_RUSHINGEND, kEndBlowFraction)) return false;
        engine::Collider* body = PlayerCollider();
        if (body && (BoundsMeet(collider.get(), body) || BoundsMeet(leftHandCollider.get(), body))) {
            if (player) player->OnHit(rushingAttackDamage);
            lastAttackTime = engine::Time::Now();
        }
        // Set on a miss as well, so the blow has a single chance.
        rushingAttacked = true;
        SwitchCounts(leftHandCollider, false);
    }
    if (!IsAnimationPlayedPercentage(AnimationName::ENEMY_RUSHINGEND, 1.0f)) return false;
    // Cleared for the next charge, which would otherwise go without its closing blow.
    rushingAttacked = false;
    return true;
}

void Tank::OnAttack() {
    Enemy::OnAttack();
    Animate(AnimationName::ENEMY_ATTACK, engine::WrapMode::ClampForever);
    startAttacking = true;
    lastAttackTime = engine::Time::Now();
    SwitchCounts(handCollider, true);
}

void Tank::CheckHit() {
    if (!startAttacking) return;
    engine::Animation* anim = animation.get();
    const engine::AnimationState* clip = anim ? (*anim)[AnimationName::ENEMY_ATTACK] : nullptr;
    // Strictly past 80 % of the clip; a missing clip has played through.
    if (clip && !(clip->time > clip->length * kBlowFraction)) return;
    // One test at the first call past that point, hit or miss: with a clip of 2 s, after 1.6 s.
    // Where Hunter tries again on later frames, the tank does not.
    if (BoundsMeet(handCollider.get(), PlayerCollider()) && player) player->OnHit(attackDamage);
    startAttacking = false;
    SwitchCounts(handCollider, false);
}

void Tank::OnHit(DamageProperty& dp, WeaponType weaponType, bool) {
    if (state == GRAVEBORN_STATE) return;
    // Damage is handled for each weapon type; the switch below just decides about the flinch.
    TakeHitDamage(dp, 1.5f);
    bool reacts = false;
    switch (weaponType) {
        case WeaponType::RocketLauncher:
        case WeaponType::LaserGun:
        case WeaponType::Sniper:
            reacts = true;
            break;
        case WeaponType::AssaultRifle:
        case WeaponType::Saw:
            // gotHitTime moves on with each flinch, whatever weapon caused it, so a rocket also
            // holds rifle flinches off for 2 s.
            reacts = Math::RandomRate(10.0f) && engine::Time::Now() - gotHitTime > kRapidHitReaction;
            break;
        case WeaponType::ShotGun:
        case WeaponType::MachineGun:
            reacts = Math::RandomRate(30.0f);
            if (reacts && enemyTransform)
                PlayBloodExplodeEffect(enemyTransform->TransformPoint(engine::Vec3(0.0f, 1.0f, 1.0f)));
            break;
        // These never make the tank flinch; NoGun is also what a charging tank passes when it runs
        // into other enemies.
        case WeaponType::NoGun:
        case WeaponType::GrenadeRifle:
        case WeaponType::NurseSaliva:
            break;
    }
    if (!reacts) return;
    gotHitTime = engine::Time::Now();
    if (state) state->OnHit(*this);
}

void Tank::OnDead() {
    if (gameScene) gameScene->IncreaseKills();
    if (audio) audio->PlayAudio(AudioName::DEAD);
    deadTime = engine::Time::Now();
    PlaceCorpse();
    PlayBloodEffect();
    if (engine::Animation* anim = animation.get()) {
        if (engine::AnimationState* death = (*anim)[AnimationName::ENEMY_DEATH1])
            death->wrapMode = engine::WrapMode::ClampForever;
        anim->CrossFade(AnimationName::ENEMY_DEATH1);
    }
    // The tank may die in the middle of a blow, with a hand still on.
    SwitchCounts(handCollider, false);
    SwitchCounts(leftHandCollider, false);
    engine::Object* model = enemyObject.get();
    if (model) {
        model->SetLayer(PhysicsLayer::DEADBODY);
        model->SendMessage("OnLoot");
    }
    if (gameScene) {
        AchievementState& achievements = GameApp::GetInstance().GetGameState().Achievement();
        achievements.KillEnemy();
        achievements.CheckAchievemnet_BraveHeart();
    }
}

}  // namespace Dreadkin
