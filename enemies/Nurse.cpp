/*
 * Drives an enemy that attacks from a distance by throwing a projectile. Init takes the settings,
 * picks a run clip and raises the values of an elite. CouldEnterAttackState adds a height limit to
 * the base's conditions, and OnAttack turns to the player, launches the spit and notes the time. A
 * named timer paces the shouts that DoLogic asks for.
 */
#include "enemies/Nurse.hpp"

#include "battle/GameScene.hpp"
#include "core/Constants.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Timer.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "weapons/ProjectileScript.hpp"

namespace Dreadkin {

namespace {
constexpr float kShoutInterval = 12.0f;
constexpr float kSpitSpeed = 12.0f;
constexpr float kSplashRadius = 2.0f;
constexpr float kMaxHeightDifference = 2.0f;
}  // namespace

void Nurse::Init(engine::Object* gObject) {
    Enemy::Init(gObject);
    attackRange = 10.0f;
    TakeMonsterConfig("Nurse");
    RandomRunAnimation();
    if (isElite) {
        // Needs the run clip picked above, as the speed belongs to that one clip.
        SetClipSpeed(runAnimationName, 1.2f);
        hp *= 2.0f;
        attackDamage *= 3.0f;
        runSpeed += 1.5f;
    }
    // Swat sets a timer under the same name.
    TimerManager::GetInstance().SetTimer(TimerName::NURSE_AUDIO, kShoutInterval, true);
}

void Nurse::RandomRunAnimation() {
    const int r = engine::Random::Range(0, 100);
    // Splits the range about 50 to 25 to 25 among the three clips.
    if (r < 50)
        runAnimationName = AnimationName::ENEMY_RUN;
    else if (r < 75)
        runAnimationName = AnimationName::ENEMY_RUN01;
    else
        runAnimationName = AnimationName::ENEMY_RUN02;
}

bool Nurse::CouldEnterAttackState() {
    // OnAttack aims at the nurse's own height, so the aim is off by the difference in height that
    // this allows.
    return Enemy::CouldEnterAttackState() &&
           engine::Mathf::Abs(GetPosition().y - PlayerPosition().y) < kMaxHeightDifference;
}

void Nurse::OnAttack() {
    Enemy::OnAttack();
    Animate(AnimationName::ENEMY_ATTACK, engine::WrapMode::ClampForever);
    const engine::Vec3 from = GetPosition();
    const engine::Vec3 playerPos = PlayerPosition();
    if (engine::Transform* model = enemyTransform.get()) model->LookAt(playerPos);
    const engine::Vec3 aim(playerPos.x, from.y, playerPos.z);
    // Flying from 1 unit above the nurse, the spit comes down to its height at the player's x and z.
    const engine::Vec3 velocity = ThrowVelocity(from, aim, kSpitSpeed, 0.5f);

    const ResourceConfigScript* config = rConfig.get();
    // The projectile is turned to face back along its flight.
    if (engine::Object* spit = engine::Object::Instantiate(config ? config->nurseSalivaProjectile : nullptr,
                                                           from + engine::Vector3::Up,
                                                           engine::Quaternion::LookRotation(-velocity))) {
        if (auto* projectile = spit->GetComponent<ProjectileScript>()) {
            projectile->speed = velocity;
            projectile->dir = velocity;
            projectile->hitForce = 0.0f;
            projectile->explodeRadius = kSplashRadius;
            projectile->SetGunType(WeaponType::NurseSaliva);
            // attackDamage already holds the elite factor of 3, so a base of 10 sends 30.
            projectile->damage = attackDamage;
        }
    }
    lastAttackTime = engine::Time::Now();
    engine::Object::Instantiate(config ? config->salivaExplosion : nullptr, from + engine::Vector3::Up * 0.5f,
                                engine::Quaternion::Identity);
}

void Nurse::DoLogic(float deltaTime) {
    Enemy::DoLogic(deltaTime);
    ShoutWhenReady(TimerName::NURSE_AUDIO);
}

}  // namespace Dreadkin
