#include "weapons/ShotGun.hpp"

#include <cmath>

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/AudioPlayer.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/BattleTargets.hpp"
#include "weapons/GunName.hpp"

namespace Dreadkin {

namespace {

constexpr float kFlashTime = 0.2f;
// tan 60 degrees: a point ahead with z above sqrt(3) |x| lies within 30 degrees of the facing.
constexpr float kConeSlope = 1.7320509f;

// Whether a blast reaches an enemy `d2` (squared) away within the cone, for a range R: always within R,
// then by the accuracy roll at full, half and a quarter of the accuracy out to 2R, 3R and 4R.
bool BlastHits(float d2, float range, float accuracy, int roll) {
    const float r2 = range * range;
    const float chance = static_cast<float>(roll);
    if (d2 < r2) return true;
    if (d2 < 4.0f * r2) return accuracy > chance;
    if (d2 < 9.0f * r2) return accuracy * 0.5f > chance;
    if (d2 < 16.0f * r2) return accuracy * 0.25f > chance;
    return false;
}

}  // namespace

ShotGun::ShotGun() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void ShotGun::CreateGun() {
    MakeGun(ModelByName({GunName::WINCHESTER1200, GunName::REMINGTON870, GunName::XM1014}));
}

void ShotGun::Init() {
    Weapon::Init();
    hitForce = 20.0f;
    TakeMuzzleFlash();
}

void ShotGun::FireUpdate(float /*deltaTime*/) {
    if (!shotgunFireTimer.Ready()) return;
    SetMuzzleFlash(false);
    shotgunFireTimer.Do();
}

void ShotGun::StopFire() {
    SetMuzzleFlash(false);
}

void ShotGun::Fire(float /*deltaTime*/) {
    engine::Object* model = gun.get();
    engine::Transform* body = player ? player->GetTransform() : nullptr;
    if (!battleReady || !model || !body) return;
    AudioPlayer::PlayAudio(shootAudio.get());
    if (auto* anim = model->GetComponent<engine::Animation>()) {
        if (engine::AnimationState* reload = (*anim)["Reload"]) reload->wrapMode = engine::WrapMode::Once;
        anim->Play("Reload");
    }
    SetMuzzleFlash(true);
    shotgunFireTimer.SetTimer(kFlashTime, false);

    const ResourceConfigScript* rc = rConf.get();
    engine::Object::Instantiate(rc ? rc->shotgunBullet : nullptr, model->transform().position(),
                                body->rotation());
    player->SetLastHitPosition(body->position());
    const engine::Object* flash = gunfire.get();
    const engine::Vec3 flashAt = flash ? flash->transform().position() : model->transform().position();
    if (engine::Object* fire =
            engine::Object::Instantiate(rc ? rc->shotgunfire : nullptr, flashAt, body->rotation()))
        fire->transform().SetParent(body);

    const engine::Vec3 centre = body->position();
    const float blastDamage = damage * player->PowerBuff();
    int kills = 0;
    for (const TargetEnemy& enemy : TargetEnemies(gameScene.get())) {
        if (enemy.IsDead()) continue;
        const engine::Vec3 p = body->InverseTransformPoint(enemy.Position());
        const float d2 = engine::Vector3::SqrMagnitude(enemy.Position() - centre);
        // Compared without dividing, so an enemy straight ahead (x = 0) is inside as well.
        if (p.z > 0.0f && p.z > kConeSlope * std::fabs(p.x)) {
            // The blast does not push.
            DamageProperty dp{engine::Vector3::Zero, blastDamage};
            const int roll = engine::Random::Range(0, 100);
            if (BlastHits(d2, range, accuracy, roll)) enemy.OnHit(dp, WeaponType::ShotGun, true);
        }
        if (enemy.HP() <= 0.0f) ++kills;
    }
    CheckWeaponMaster(kills);
    // Boxes in front within twice the range, at any angle.
    for (const TargetBox& box : TargetBoxes(gameScene.get())) {
        const engine::Vec3 p = body->InverseTransformPoint(box.Position());
        if (p.z > 0.0f && engine::Vector3::SqrMagnitude(box.Position() - centre) < 4.0f * range * range)
            box.OnHit(blastDamage);
    }
    lastShootTime = engine::Time::Now();
    SpendBullet();
}

}  // namespace Dreadkin
