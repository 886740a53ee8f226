#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleEnemy.hpp"
#include "core/GameTypes.hpp"
#include "core/WeaponType.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Physics.hpp"

namespace engine {
class Behaviour;
class Object;
class Transform;
class Animation;
class Rigidbody;
class Template;
class Collider;
class CharacterController;
enum class WrapMode;
}  // namespace engine

class ResourceConfigScript;

namespace Dreadkin {

class AudioPlayer;
class EnemyState;
class GameConfig;
class GameScene;
class IPathFinding;
struct MonsterConfig;
class Player;
struct DamageProperty;

// The base of the enemy kinds. It drives one model object taken from a pool or a template; the battle
// loop steps it, weapons hit it, and it removes its own entry from the EnemyTable when it is done.
class Enemy : public BattleEnemy {
public:
    static EnemyState* const GRAVEBORN_STATE;
    static EnemyState* const IDLE_STATE;
    static EnemyState* const CATCHING_STATE;
    static EnemyState* const GOTHIT_STATE;
    static EnemyState* const PATROL_STATE;
    static EnemyState* const ATTACK_STATE;
    static EnemyState* const DEAD_STATE;

    Enemy();
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    virtual bool CouldEnterAttackState();
    // Binds the enemy to its model.
    virtual void Init(engine::Object* gObject);
    virtual void CheckHit();
    // `dp.damage` may be raised in place (character bonuses).
    void OnHit(DamageProperty& dp, WeaponType weaponType, bool criticalAttack) override;
    virtual void OnAttack();
    virtual void PlayDeadEffects();
    virtual void PlayBloodEffect();
    virtual void PlayBodyExlodeEffect();
    virtual void FindPath();
    virtual void Patrol(float deltaTime);
    virtual void OnDead();
    virtual bool OnSpecialState(float deltaTime);
    // A kind's special state to enter from the chase, or null.
    virtual EnemyState* EnterSpecialState(float deltaTime);
    virtual void DoMove(float deltaTime);
    void DoLogic(float deltaTime) override;
    // One frame of the current state; the kinds with states of their own step those themselves.
    virtual void StepState(float deltaTime);

    EnemyState* GetState() const { return state; }
    bool IsDead() const override;
    void SetState(EnemyState* newState) { state = newState; }
    engine::Vec3 GetPosition() const override;
    engine::Transform* GetTransform() const;
    engine::Collider* GetCollider() const override;
    // The head bone weapons aim at; may be null.
    engine::Transform* GetAimedTransform() const override;
    float HP() const override { return hp; }
    float AttackRange() const { return attackRange; }
    float DetectionRange() const { return detectionRange; }
    const std::string& RunAnimationName() const { return runAnimationName; }
    Dreadkin::AudioPlayer* Audio() const { return audio.get(); }
    const engine::Vec3& LastTarget() const { return lastTarget; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Dreadkin::EnemyType EnemyType() const override { return enemyType; }
    void SetEnemyType(Dreadkin::EnemyType type) { enemyType = type; }
    bool IsElite() const override { return isElite; }
    void SetIsElite(bool elite) { isElite = elite; }
    bool MoveWithCharacterController() const { return moveWithCharacterController; }
    void SetMoveWithCharacterController(bool on) { moveWithCharacterController = on; }
    // The spawn point (an EnemySpawnScript) that made this enemy; it hears "OnResetSpawnTrigger" at death.
    void SetSpawn(engine::Behaviour* spawnPoint);

    float SqrDistanceFromPlayer() const { return GetSqrDistanceFromPlayer(); }
    float GetSqrDistanceFromPlayer() const;
    bool CouldMakeNextAttack() const;
    bool IsAnimationPlayedPercentage(std::string_view aniName, float percentage) const;
    bool AttackAnimationEnds() const;
    bool GotHitAnimationEnds() const;
    void Animate(std::string_view animationName, engine::WrapMode wrapMode);
    void SetInGrave(bool inGrave);
    bool MoveFromGrave(float deltaTime);
    void PlayBloodExplodeEffect(const engine::Vec3& pos);
    void RemoveDeadBodyTimer();
    engine::Object* EnemyObject() const override;

    // The player's model: the scene object named "Player"; null when there is none.
    static engine::Transform* FindPlayerModel();
    // Where a model stands: the foot of its collider below its origin, or its origin without a collider.
    // Enemies stand on their origin while the player's model holds its origin at its middle, so the
    // enemies' heights and ranges are measured to where the player stands.
    static engine::Vec3 StandingPoint(const engine::Transform& model);

    // Public as the weapons' aiming aids read them.
    engine::Ray ray;
    engine::RaycastHit rayhit;
    float lastStateTime = 0.0f;

protected:
    void RemoveExceptionPositionEnemy();
    // The collider of the player's model (what attacks test against); null when it has none.
    engine::Collider* PlayerCollider() const;
    // Where the player's model stands (StandingPoint); the enemy's own position when there is none.
    engine::Vec3 PlayerPosition() const;
    // Hit points and damage scaled by the battle's difficulty, attack rate, speed and cash from the
    // kind's configuration record; a missing record is logged and leaves them at 0. Answers the record
    // (null when missing) for the kinds that read more of it.
    const MonsterConfig* TakeMonsterConfig(std::string_view monsterName);
    // The damage factor of the battle at this moment (1 outside a battle).
    float DamageFactor() const;
    // The common part of taking a hit: the character's damage bonus raises `dp.damage` in place, a
    // hit-blood copy appears `bloodHeight` above the model and the hit points drop.
    void TakeHitDamage(DamageProperty& dp, float bloodHeight);
    // The walk of the kinds that move with their character controller: where the model faces, pressed
    // down by `gravityShare` of the world's gravity, at the run speed; with the sound "Walk", which the
    // sound player does not restart while it plays. Nothing without a controller.
    void WalkWithController(float deltaTime, float gravityShare);
    // A throw toward `aim` at `horizontalSpeed`, with the upward part (-share x g x t^2 - 1) / t for the
    // flight time t and the world's gravity g. The distance is at least 0.1, so a target standing on
    // the thrower gives a steep throw down rather than a division by zero.
    static engine::Vec3 ThrowVelocity(const engine::Vec3& from, const engine::Vec3& aim,
                                      float horizontalSpeed, float gravityShare);
    // Plays "Shout" when the global timer slot is ready and marks the slot done, so that all the enemies
    // sharing a slot shout at most once per its interval.
    void ShoutWhenReady(int timerSlot);
    // Changes a clip's playing speed; nothing for a missing clip.
    void SetClipSpeed(std::string_view clipName, float speed);
    // One log line for a part of the model's template that is missing; the enemy carries on without it.
    void ReportMissingPart(std::string_view part) const;
    // The collider of the model's hand child of that name; null, with a log line, when it has none.
    engine::Collider* FindHandCollider(std::string_view childName) const;
    // Both colliders exist and their world boxes meet.
    static bool BoundsMeet(const engine::Collider* a, const engine::Collider* b);
    // `deadRotation` and `deadPosition` from the floor under the model.
    void PlaceCorpse();
    // Deactivates a model that is done with; one that no pool holds is destroyed as well.
    void PutModelAway(engine::Object& model);

    engine::Handle<engine::Object> enemyObject;
    engine::Handle<engine::Transform> enemyTransform;
    engine::Handle<engine::Animation> animation;
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::Transform> aimedTransform;
    engine::Handle<engine::Transform> target;
    engine::Vec3 spawnCenter{0, 0, 0};
    engine::Vec3 patrolTarget{0, 0, 0};
    engine::Handle<engine::Behaviour> spawn;
    engine::Handle<engine::Collider> collider;
    engine::Handle<ResourceConfigScript> rConfig;
    GameConfig* gConfig = nullptr;
    Dreadkin::EnemyType enemyType = Dreadkin::EnemyType::E_ZOMBIE;
    engine::Vec3 lastTarget{0, 0, 0};
    engine::Handle<GameScene> gameScene;
    engine::Handle<Player> player;
    engine::Handle<engine::CharacterController> controller;
    engine::Vec3 dir{0, 0, 0};
    std::unique_ptr<Dreadkin::AudioPlayer> audio;
    std::unique_ptr<IPathFinding> pathFinding;
    float hp = 0.0f;
    float runSpeed = 0.0f;
    bool beWokeUp = false;
    float deadTime = 0.0f;
    std::string name;
    bool moveWithCharacterController = false;
    float lastUpdateTime = 0.0f;
    float lastPathFindingTime = 0.0f;
    float lastReCheckPathTime = 0.0f;
    EnemyState* state = nullptr;
    float attackRange = 0.0f;
    float detectionRange = 0.0f;
    float minRange = 0.0f;
    float attackFrequency = 0.0f;
    float attackDamage = 0.0f;
    float idlePeriod = 1.5f;
    float aiRadius = 100.0f;
    int lootCash = 0;
    float gotHitTime = 0.0f;
    float idleStartTime = 0.0f;
    float lastAttackTime = -100.0f;
    float lookAroundStartTime = 0.0f;
    int nextPoint = -1;
    std::string runAnimationName = "Run";
    float onhitRate = 100.0f;
    bool criticalAttacked = false;
    bool attacked = false;
    engine::Quat deadRotation{1, 0, 0, 0};
    engine::Vec3 deadPosition{0, 0, 0};
    std::vector<engine::Vec3> path;
    bool isElite = false;
};

}  // namespace Dreadkin
