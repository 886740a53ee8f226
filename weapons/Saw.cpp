/*
 * Cuts whatever overlaps the blade at the moment of a cut, with no ray and no projectile. Fire
 * takes the bounds of the collider on the gun model and tests them against the battle's enemies
 * and then its boxes, so one cut can hurt several targets. It spends no bullet; lastShootTime
 * paces the cuts. GunOn and GunOff show and hide the blades.
 */
#include "weapons/Saw.hpp"

#include "battle/DamageProperty.hpp"
#include "battle/Player.hpp"
#include "core/AudioPlayer.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/BattleTargets.hpp"

namespace Dreadkin {

Saw::Saw() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void Saw::CreateGun() {
    MakeGun(rConf ? rConf->saw : nullptr);
}

void Saw::Init() {
    Weapon::Init();
    hitForce = 20.0f;
    fireTrail = engine::Object::Find("muzzleFlash");
    TakeMuzzleFlash();
    effects.Init(rConf.get(), 4);
}

void Saw::DoLogic() {
    effects.AutoDestruct();
}

void Saw::Fire(float /*deltaTime*/) {
    engine::Object* model = gun.get();
    if (!battleReady || !model) return;
    if (engine::AudioSource* sound = shootAudio.get(); sound && !sound->isPlaying())
        AudioPlayer::PlayAudio(sound);
    // A model without its blade cuts nothing, but the cut still takes its interval.
    lastShootTime = engine::Time::Now();
    const engine::Collider* blade = model->GetComponentInChildren<engine::Collider>(true);
    if (!blade) return;
    // The test compares bounding boxes, not shapes, so a target can be cut slightly before the
    // visible blade touches it.
    const engine::Bounds cut = blade->bounds();
    // Enemies in any state take the plain damage, without a push; only boxes feel the power buff.
    for (const TargetEnemy& enemy : TargetEnemies(gameScene.get())) {
        const auto bounds = enemy.Bounds();
        // A target without bounds cannot be cut and is passed over.
        if (!bounds || !bounds->Intersects(cut)) continue;
        DamageProperty dp{engine::Vector3::Zero, damage};
        enemy.OnHit(dp, WeaponType::Saw, true);
    }
    // With damage 10 and a buff of 1.5, a box takes 15 while an enemy takes 10.
    const float boxDamage = damage * (player ? player->PowerBuff() : 1.0f);
    for (const TargetBox& box : TargetBoxes(gameScene.get()))
        if (const auto bounds = box.Bounds(); bounds && bounds->Intersects(cut)) box.OnHit(boxDamage);
}

namespace {
// Switches just the renderers, so the blade's collider is left as it is. A model lacking either
// part is accepted.
void ShowBlades(engine::Object* model, bool visible) {
    if (!model) return;
    for (const char* part : {"Saw01", "Saw02"})
        if (engine::Transform* child = model->transform().Find(part))
            if (auto* renderer = child->object().GetComponent<engine::Renderer>())
                renderer->SetEnabled(visible);
}
}  // namespace

void Saw::GunOn() {
    ShowBlades(gun.get(), true);
}

void Saw::GunOff() {
    ShowBlades(gun.get(), false);
    // Putting the saw away also ends a cut in progress.
    StopFire();
}

}  // namespace Dreadkin
