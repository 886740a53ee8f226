/*
 * Runs the life of one enemy, from taking over a scene model to putting it away. Init comes first:
 * it fills the handles, ranges and starting state that the rest reads. DoLogic then lets the
 * current state act through NextState, and FindPath sets `dir`, along which DoMove walks. OnHit
 * lowers `hp` and tells the state; OnDead pays the rewards and either bursts the body at once or
 * leaves a corpse for RemoveDeadBodyTimer. Scene objects are held by handles that may be empty, so
 * they are tested before use.
 */
#include "enemies/Enemy.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/AudioPlayer.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "core/ObjectPool.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Timer.hpp"
#include "effects/DeathEffects.hpp"
#include "enemies/EnemyStates.hpp"
#include "enemies/GraphPathFinding.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {

// One object of each state serves every enemy that enters it, so a state must keep nothing about a
// single enemy; NextState and OnHit are handed the enemy instead.
GraveBornState gGraveBornState;
IdleState gIdleState;
CatchingState gCatchingState;
GotHitState gGotHitState;
PatrolState gPatrolState;
AttackState gAttackState;
DeadState gDeadState;

// The player is among the layers so that a first hit named "Player" means a clear view.
constexpr int kSightMask = (1 << PhysicsLayer::PLAYER) | (1 << PhysicsLayer::WALL) |
                           (1 << PhysicsLayer::SCENE_OBJECT) | (1 << PhysicsLayer::FLOOR) |
                           (1 << PhysicsLayer::TRANSPARENT_WALL);
constexpr int kWallMask = (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::TRANSPARENT_WALL);
constexpr int kFloorMask = 1 << PhysicsLayer::FLOOR;
constexpr float kRayLength = 100.0f;
constexpr float kReCheckPathInterval = 10.0f;
constexpr float kCorpseLife = 3.0f;
// Below this height an enemy has fallen out of the map.
constexpr float kFallOutHeight = 9980.1f;
constexpr float kCorpseHeight = 10000.119f;
// A model standing higher than this lies on a raised floor: its corpse follows the floor's tilt.
constexpr float kRaisedFloorHeight = 10000.6f;

constexpr float kMinThrowDistance = 0.1f;

const char* const kSoundNames[] = {"Attack", "Walk", "Dead", "Special", "Shout"};

}  // namespace

EnemyState* const Enemy::GRAVEBORN_STATE = &gGraveBornState;
EnemyState* const Enemy::IDLE_STATE = &gIdleState;
EnemyState* const Enemy::CATCHING_STATE = &gCatchingState;
EnemyState* const Enemy::GOTHIT_STATE = &gGotHitState;
EnemyState* const Enemy::PATROL_STATE = &gPatrolState;
EnemyState* const Enemy::ATTACK_STATE = &gAttackState;
EnemyState* const Enemy::DEAD_STATE = &gDeadState;

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// Goes by the state, not by `hp`: a hit that takes the last point leaves this false until the
// state changes.
bool Enemy::IsDead() const {
    return state == DEAD_STATE;
}

engine::Transform* Enemy::FindPlayerModel() {
    engine::Object* model = engine::Object::Find("Player");
    return model ? &model->transform() : nullptr;
}

void Enemy::ReportMissingPart(std::string_view part) const {
    engine::Object* model = enemyObject.get();
    engine::Log(
        fmt::format("{}: no {}, the enemy carries on without it", model ? model->name() : name, part));
}

// Null when the child or its collider is absent; BoundsMeet takes that as no contact, so the
// result can be passed on untested.
engine::Collider* Enemy::FindHandCollider(std::string_view childName) const {
    engine::Object* model = enemyObject.get();
    engine::Transform* child = model ? model->transform().Find(childName) : nullptr;
    engine::Collider* found = child ? child->object().GetComponent<engine::Collider>() : nullptr;
    if (model && !found) ReportMissingPart(fmt::format("hand child \"{}\" with a collider", childName));
    return found;
}

bool Enemy::BoundsMeet(const engine::Collider* a, const engine::Collider* b) {
    return a && b && a->bounds().Intersects(b->bounds());
}

// Copies a record into the enemy, scaled by difficulty: 100 hit points at a factor of 1.5 become
// 150. Without a record the fields keep their values and null is returned. Elite bonuses must
// follow this call, as it assigns rather than multiplies.
const MonsterConfig* Enemy::TakeMonsterConfig(std::string_view monsterName) {
    const MonsterConfig* config = gConfig ? gConfig->GetMonsterConfig(monsterName) : nullptr;
    if (!config) {
        engine::Log(fmt::format("no Monster \"{}\" in the configuration", monsterName));
        return nullptr;
    }
    hp = config->hp * (gameScene ? gameScene->GetDifficultyHpFactor() : 1.0f);
    attackDamage = config->damage * DamageFactor();
    attackFrequency = config->attackRate;
    runSpeed = config->walkSpeed;
    lootCash = config->lootCash;
    return config;
}

float Enemy::DamageFactor() const {
    return gameScene ? gameScene->GetDifficultyDamageFactor() : 1.0f;
}

// Raises the damage in `dp` itself, so the caller sees the boosted figure. `hp` may go below zero,
// and nothing is ended here; OnHit passes the news to the state.
void Enemy::TakeHitDamage(DamageProperty& dp, float bloodHeight) {
    beWokeUp = true;
    if (player) {
        if (player->GetAvatarType() == AvatarType::Marine)
            dp.damage *= Constant::MARINE_POWER_UP;
        else if (player->GetAvatarType() == AvatarType::EnegyArmor)
            dp.damage *= Constant::ENEGY_ARMOR__DAMAGE_BOOST;
    }
    if (rConfig)
        engine::Object::Instantiate(rConfig->hitBlood, GetPosition() + engine::Vector3::Up * bloodHeight,
                                    engine::Quaternion::Identity);
    hp -= dp.damage;
}

void Enemy::WalkWithController(float deltaTime, float gravityShare) {
    engine::CharacterController* body = controller.get();
    engine::Transform* model = enemyTransform.get();
    if (!body || !model) return;
    // Gravity is added before the speed is applied: a pull of 10 with a share of 0.1 gives one
    // unit down for each unit forward, whatever the run speed.
    body->Move((model->forward() + engine::Physics::gravity() * gravityShare) * runSpeed * deltaTime);
    if (audio) audio->PlayAudio(AudioName::WALK);
}

// Aims straight at the point and adds an upward speed to make up for gravity. Over 10 units at
// speed 10 the flight takes 1 s; with gravity -10 and a share of 0.5 the added speed is (5 - 1) /
// 1 = 4. Gravity takes 5 in that second, so the throw comes down 1 unit below the aim.
engine::Vec3 Enemy::ThrowVelocity(const engine::Vec3& from, const engine::Vec3& aim, float horizontalSpeed,
                                  float gravityShare) {
    const float d = std::max(engine::Vector3::Distance(from, aim), kMinThrowDistance);
    const float t = d / horizontalSpeed;
    const float g = engine::Physics::gravity().y;
    return engine::Vector3::Normalize(aim - from) * horizontalSpeed +
           engine::Vector3::Up * ((-gravityShare * g * t * t - 1.0f) / t);
}

// The slot belongs to the one timer manager, so enemies that use the same slot share the wait
// between shouts.
void Enemy::ShoutWhenReady(int timerSlot) {
    TimerManager& timers = TimerManager::GetInstance();
    if (!timers.Ready(timerSlot)) return;
    if (audio) audio->PlayAudio(AudioName::SHOUT);
    timers.Do(timerSlot);
}

void Enemy::SetClipSpeed(std::string_view clipName, float speed) {
    engine::Animation* anim = animation.get();
    if (engine::AnimationState* clip = anim ? (*anim)[clipName] : nullptr) clip->speed = speed;
}

// Binds the enemy to a model and sets the defaults. A derived Init calls this before its own
// settings, as Boomer does, or they would be overwritten. Missing pieces of the model are logged
// and the enemy goes on without them.
void Enemy::Init(engine::Object* gObject) {
    GameApp& app = GameApp::GetInstance();
    gameScene = GameScene::Current();
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    enemyObject = gObject;
    if (gObject) {
        enemyTransform = &gObject->transform();
        animation = gObject->GetComponent<engine::Animation>();
        rigidbody = gObject->GetComponent<engine::Rigidbody>();
        collider = gObject->GetComponent<engine::Collider>();
        aimedTransform = gObject->transform().Find(BoneName::ENEMY_AIMED_PATH);
        // A character controller is a kind of collider, so the cast finds out whether the enemy
        // has one; such a model needs no rigid body.
        controller = dynamic_cast<engine::CharacterController*>(collider.get());
        if (!rigidbody && !controller) ReportMissingPart("rigid body");
    }
    rConfig = app.GetResourceConfig();
    gConfig = &app.GetGameConfig();

    attackRange = 1.5f;
    detectionRange = 150.0f;
    minRange = 1.5f;
    lootCash = 0;
    criticalAttacked = false;
    spawnCenter = GetPosition();
    target = FindPlayerModel();

    audio = std::make_unique<AudioPlayer>();
    engine::Transform* audioFolder = gObject ? gObject->transform().Find("Audio") : nullptr;
    if (gObject && !audioFolder) ReportMissingPart("\"Audio\" child");
    for (const char* sound : kSoundNames)
        audio->AddAudio(audioFolder, sound);

    pathFinding = std::make_unique<GraphPathFinding>(player.get());

    if (engine::Animation* anim = animation.get()) {
        anim->wrapMode = engine::WrapMode::Loop;
        anim->Play(AnimationName::ENEMY_IDLE);
        if (engine::AnimationState* attack = (*anim)[AnimationName::ENEMY_ATTACK])
            attack->wrapMode = engine::WrapMode::ClampForever;
    }
    state = IDLE_STATE;
    lastUpdateTime = engine::Time::Now();
    lastPathFindingTime = lastUpdateTime;
    idleStartTime = -2.0f;
    path = gameScene ? gameScene->GetPath() : std::vector<engine::Vec3>();
}

engine::Object* Enemy::EnemyObject() const {
    return enemyObject.get();
}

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

void Enemy::SetSpawn(engine::Behaviour* spawnPoint) {
    spawn = spawnPoint;
}

// The feet rather than the pivot: a model at height 10001 whose collider reaches down to 10000
// stands at 10000, and distances and heights are compared from there.
engine::Vec3 Enemy::StandingPoint(const engine::Transform& model) {
    engine::Vec3 point = model.position();
    const engine::Collider* body = model.object().GetComponent<engine::Collider>();
    if (body && body->counts()) point.y = body->bounds().min().y;
    return point;
}

engine::Vec3 Enemy::PlayerPosition() const {
    engine::Transform* model = target.get();
    // Without a target this is the enemy's own place, so there is no direction to go;
    // GetSqrDistanceFromPlayer handles that case apart and answers infinity.
    return model ? StandingPoint(*model) : GetPosition();
}

engine::Collider* Enemy::PlayerCollider() const {
    engine::Transform* model = target.get();
    return model ? model->object().GetComponent<engine::Collider>() : nullptr;
}

float Enemy::GetSqrDistanceFromPlayer() const {
    // Without a player nothing is ever in range.
    if (!target || !enemyTransform) return std::numeric_limits<float>::infinity();
    return engine::Vector3::SqrMagnitude(enemyTransform->position() - PlayerPosition());
}

bool Enemy::CouldEnterAttackState() {
    return GetSqrDistanceFromPlayer() < attackRange * attackRange;
}

// `attackFrequency` is a wait in seconds, so a smaller value allows attacks more often.
bool Enemy::CouldMakeNextAttack() const {
    return engine::Time::Now() - lastAttackTime >= attackFrequency;
}

// `percentage` is a fraction: 0.5 of a 2 s clip is passed at 1 s.
bool Enemy::IsAnimationPlayedPercentage(std::string_view aniName, float percentage) const {
    engine::Animation* anim = animation.get();
    const engine::AnimationState* clip = anim ? (*anim)[aniName] : nullptr;
    // A missing clip has length 0, so it has always played through.
    if (!clip) return true;
    return clip->time >= clip->length * percentage;
}

namespace {
float ClipLength(engine::Animation* anim, std::string_view name) {
    const engine::AnimationState* clip = anim ? (*anim)[name] : nullptr;
    return clip ? clip->length : 0.0f;
}
}  // namespace

// Counts from `lastAttackTime`, not from the clip's own position, so that time must be set when
// the attack begins.
bool Enemy::AttackAnimationEnds() const {
    return ClipLength(animation.get(), AnimationName::ENEMY_ATTACK) < engine::Time::Now() - lastAttackTime;
}

bool Enemy::GotHitAnimationEnds() const {
    return ClipLength(animation.get(), AnimationName::ENEMY_GOTHIT) <= engine::Time::Now() - gotHitTime;
}

void Enemy::Animate(std::string_view animationName, engine::WrapMode wrapMode) {
    engine::Animation* anim = animation.get();
    if (!anim) return;
    if (engine::AnimationState* clip = (*anim)[animationName]) clip->wrapMode = wrapMode;
    // No clip interrupts the hit reaction.
    if (anim->IsPlaying(AnimationName::ENEMY_GOTHIT)) return;
    if (wrapMode == engine::WrapMode::Loop ||
        (!anim->IsPlaying(animationName) && animationName != AnimationName::ENEMY_GOTHIT)) {
        anim->CrossFade(animationName);
    } else {
        // "Damage" always starts hard, and a clip that plays once restarts.
        anim->Stop();
        anim->Play(animationName);
    }
}

void Enemy::CheckHit() {}

// An enemy still in its grave cannot be hurt. The time and the critical flag are written before
// the state is told, so its reaction can rely on them. The flag follows the latest hit: a plain
// shot after a critical one clears it again.
void Enemy::OnHit(DamageProperty& dp, WeaponType, bool criticalAttack) {
    if (state == GRAVEBORN_STATE) return;
    TakeHitDamage(dp, 1.0f);
    gotHitTime = engine::Time::Now();
    criticalAttacked = criticalAttack;
    if (state) state->OnHit(*this);
}

void Enemy::OnAttack() {
    if (audio) audio->PlayAudio(AudioName::ATTACK);
}

// Uses the stain position and tilt from PlaceCorpse, which must have run before.
void Enemy::PlayBloodEffect() {
    engine::Object* model = enemyObject.get();
    if (!model || !model->activeInHierarchy()) return;
    DeathEffects::PlayBloodAt(rConfig.get(), GetPosition(), deadPosition, deadRotation);
}

void Enemy::PlayBodyExlodeEffect() {
    engine::Object* model = enemyObject.get();
    if (!model || !model->activeInHierarchy() || !gameScene) return;
    ObjectPool* pool = gameScene->GetDeadBodyPool(enemyType);
    if (!pool) return;
    const engine::Vec3 angles = model->transform().eulerAngles();
    const float yaw = static_cast<float>(engine::Random::Range(0, 360));
    engine::Object* body = pool->CreateObject(GetPosition() + engine::Vector3::Up * 0.2f,
                                              engine::Quaternion::Euler(angles.x, yaw, angles.z));
    // The floor's tilt goes on the left, so it is applied in world space after the random yaw.
    if (body) body->transform().SetRotation(deadRotation * body->transform().rotation());
}

void Enemy::PlayDeadEffects() {
    engine::Object* model = enemyObject.get();
    if (!model || !model->activeInHierarchy()) return;
    // The effects come before PutModelAway because they do nothing for an inactive model.
    PlayBloodEffect();
    PlayBodyExlodeEffect();
    const engine::Template* head = rConfig ? rConfig->deadhead[static_cast<std::size_t>(enemyType)] : nullptr;
    DeathEffects::ThrowHead(head, GetPosition() + engine::Vector3::Up * 2.0f, model->transform().rotation());
    if (gameScene) gameScene->GetEnemies().erase(model->name());
    PutModelAway(*model);
}

// Chooses `lastTarget`, the player when seen at about the same height and otherwise a way point,
// then turns the model and sets `dir`. While the player is hidden the old target is kept until it
// is reached or a wall is found in its direction.
void Enemy::FindPath() {
    // Without a speed the enemy never walks, so it takes no path step (and divides by nothing).
    if (runSpeed <= 0.0f || !enemyTransform) return;
    const float now = engine::Time::Now();
    // The wait is the time it takes to walk half a unit: 0.1 s at a speed of 5. Faster enemies
    // therefore look again more often.
    if (!(now - lastPathFindingTime > 0.5f / runSpeed)) return;
    lastPathFindingTime = now;

    const engine::Vec3 playerPos = PlayerPosition();
    const engine::Vec3 position = enemyTransform->position();
    const float ownHeight = position.y;
    if (lastTarget == engine::Vector3::Zero) lastTarget = playerPos;

    const engine::Vec3 eye = position + engine::Vector3::Up * 0.5f;
    ray = engine::Ray{eye, engine::Vector3::Normalize(playerPos + engine::Vector3::Up * 0.5f - eye)};
    std::optional<engine::RaycastHit> sight = engine::Physics::Raycast(ray, kRayLength, kSightMask);
    rayhit = sight.value_or(engine::RaycastHit{});
    if (sight) {
        if (sight->object().name() == "Player" && engine::Mathf::Abs(ownHeight - playerPos.y) < 0.5f) {
            lastTarget = engine::Vec3(playerPos.x, ownHeight, playerPos.z);
            pathFinding->ClearPath();
        } else if (now - lastReCheckPathTime > kReCheckPathInterval) {
            // With the player out of view, looks at most once in 10 s whether a wall bars the way
            // to the present target; if so the old path is dropped and a new one sought.
            ray = engine::Ray{eye, engine::Vector3::Normalize(lastTarget - eye)};
            std::optional<engine::RaycastHit> wall = engine::Physics::Raycast(ray, kRayLength, kWallMask);
            rayhit = wall.value_or(engine::RaycastHit{});
            if (wall) {
                pathFinding->ClearPath();
                if (engine::Transform* wayPoint = pathFinding->GetNextWayPoint(position, playerPos))
                    lastTarget = wayPoint->position();
            }
            lastReCheckPathTime = now;
        }
    }

    if (engine::Vector3::SqrMagnitude(position - lastTarget) < 1.0f) {
        pathFinding->PopNode();
        if (engine::Transform* wayPoint = pathFinding->GetNextWayPoint(position, playerPos))
            lastTarget = wayPoint->position();
    }

    // Looking at its own height keeps the model upright, while `dir` keeps the slope so that
    // DoMove can climb to a way point.
    enemyTransform->LookAt(engine::Vec3(lastTarget.x, ownHeight, lastTarget.z));
    dir = engine::Vector3::Normalize(lastTarget - position);
}

void Enemy::Patrol(float) {}

// Must run once per death, as each call within a scene counts a kill and pays cash.
void Enemy::OnDead() {
    deadTime = engine::Time::Now();
    if (engine::Behaviour* spawnPoint = spawn.get()) spawnPoint->object().SendMessage("OnResetSpawnTrigger");
    if (gameScene) {
        gameScene->IncreaseKills();
        gameScene->ModifyEnemyNum(-1);
        GameState& progress = GameApp::GetInstance().GetGameState();
        progress.Achievement().KillEnemy();
        // The product is taken in float, then truncated: 15 x 1.05 pays 15.
        progress.AddCash(
            Math::TruncateToInt(gameScene->GetDifficultyCashDropFactor() * static_cast<float>(lootCash)));
    }
    engine::Object* model = enemyObject.get();
    // Sent while the model has not yet been put away; PlayDeadEffects switches it off.
    if (model) model->SendMessage("OnLoot");
    // Elites never explode, except the boomer, whose death is its explosion.
    if (isElite && enemyType != EnemyType::E_BOOMER) criticalAttacked = false;

    // Both endings below use the stain position and floor tilt set here.
    PlaceCorpse();

    if (criticalAttacked) {
        PlayDeadEffects();
        return;
    }
    if (engine::Animation* anim = animation.get()) {
        if (engine::AnimationState* death = (*anim)[AnimationName::ENEMY_DEATH1]) {
            // Holds the last pose, so the corpse stays down until RemoveDeadBodyTimer takes it.
            death->wrapMode = engine::WrapMode::ClampForever;
            death->speed = 1.0f;
        }
        anim->CrossFade(AnimationName::ENEMY_DEATH1);
    }
    if (model && model->activeInHierarchy()) {
        model->transform().SetRotation(deadRotation * model->transform().rotation());
        model->SetLayer(PhysicsLayer::DEADBODY);
    }
    PlayBloodEffect();
}

void Enemy::PlaceCorpse() {
    // Flat ground at a fixed height is the default, and it stays when the ray below finds no
    // floor.
    deadRotation = engine::Quaternion::Identity;
    const engine::Vec3 position = GetPosition();
    deadPosition = engine::Vec3(position.x, kCorpseHeight, position.z);
    if (position.y > kRaisedFloorHeight) {
        if (auto floor = engine::Physics::Raycast(position + engine::Vector3::Up * 0.5f,
                                                  engine::Vector3::Down, 50.0f, kFloorMask)) {
            deadRotation = engine::Quaternion::FromToRotation(engine::Vector3::Up, floor->normal);
            // Lies 0.01 above the floor, since two surfaces at the same height would flicker.
            deadPosition = floor->point + engine::Vector3::Up * 0.01f;
        }
    }
}

bool Enemy::OnSpecialState(float) {
    return false;
}

EnemyState* Enemy::EnterSpecialState(float) {
    return nullptr;
}

void Enemy::DoMove(float deltaTime) {
    if (enemyTransform) enemyTransform->Translate(dir * runSpeed * deltaTime, engine::Space::World);
}

void Enemy::DoLogic(float deltaTime) {
    if (state) StepState(deltaTime);
    // Comes after the state's step, so a fall made in this frame is noticed at once.
    RemoveExceptionPositionEnemy();
}

void Enemy::StepState(float deltaTime) {
    state->NextState(*this, deltaTime, player.get());
}

// Sinks the model 2 units with a fresh kinematic body, or hands it back to the enemy layer and to
// gravity. The second case leaves the state alone, so the caller must choose the next one.
void Enemy::SetInGrave(bool inGrave) {
    engine::Object* model = enemyObject.get();
    if (inGrave) {
        state = GRAVEBORN_STATE;
        if (!model) return;
        model->transform().Translate(engine::Vec3(0.0f, -2.0f, 0.0f), engine::Space::Self);
        model->SetLayer(PhysicsLayer::SCENE_OBJECT);
        // Out of the ground the body must neither fall nor topple; a fresh one starts with no speed.
        // It rises inside the floor, which would shove a simulated body out at once: it follows the
        // model until it stands on the floor.
        if (engine::Rigidbody* old = rigidbody.get()) engine::Object::Destroy(old);
        auto* fresh = model->AddComponent<engine::Rigidbody>();
        fresh->SetFreezeRotation(true);
        fresh->SetUseGravity(false);
        fresh->SetIsKinematic(true);
        rigidbody = fresh;
    } else {
        if (model) model->SetLayer(PhysicsLayer::ENEMY);
        if (engine::Rigidbody* body = rigidbody.get()) {
            body->SetUseGravity(true);
            body->SetIsKinematic(false);
        }
    }
}

// Rises 2 units per second, so the 2 units of SetInGrave take about 1 s. Without a model it
// answers true, so that waiting for the rise ends.
bool Enemy::MoveFromGrave(float deltaTime) {
    if (!enemyTransform) return true;
    enemyTransform->Translate(engine::Vec3(0.0f, 2.0f * deltaTime, 0.0f), engine::Space::Self);
    return enemyTransform->position().y >= Constant::FLOORHEIGHT;
}

void Enemy::PlayBloodExplodeEffect(const engine::Vec3& pos) {
    if (rConfig) engine::Object::Instantiate(rConfig->deadBlood, pos, engine::Quaternion::Identity);
}

// Clears a corpse strictly more than 3 s after OnDead; a body that burst has already left the
// enemy list in PlayDeadEffects.
void Enemy::RemoveDeadBodyTimer() {
    if (!(engine::Time::Now() - deadTime > kCorpseLife)) return;
    engine::Object* model = enemyObject.get();
    if (gameScene) gameScene->GetEnemies().erase(model ? model->name() : name);
    if (model) PutModelAway(*model);
}

void Enemy::PutModelAway(engine::Object& model) {
    model.SetActiveRecursively(false);
    // A pooled model waits for its next use; one made from a template (an elite, a spawn point's enemy)
    // has no further use, and an endless battle would gather them without bound.
    ObjectPool* pool = gameScene ? gameScene->GetEnemyPool(enemyType) : nullptr;
    const engine::Object* folder = pool ? pool->FolderObject() : nullptr;
    // The parent tells the two apart: a pooled model hangs under the pool's folder.
    if (gameScene && (!folder || model.transform().parent() != &folder->transform()))
        engine::Object::Destroy(&model);
}

void Enemy::RemoveExceptionPositionEnemy() {
    if (!enemyTransform || !(enemyTransform->position().y < kFallOutHeight)) return;
    // Once the fall has cost it every hit point it is dead, and is killed (and logged) only that once.
    if (hp <= 0.0f) return;
    DamageProperty fall;
    fall.damage = hp;
    // Goes through OnHit so that the state learns of it like any other damage; with 80 hit points
    // left the fall deals 80 before any boost.
    OnHit(fall, WeaponType::NoGun, false);
    engine::Log("~~~~~~~~~~~~~~~~Remove Kill~~~~~~~~~~~~~~~" + name);
}

}  // namespace Dreadkin
