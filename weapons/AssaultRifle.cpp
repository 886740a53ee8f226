/*
 * Fires instant shots: Fire casts the aim ray, picks the hit nearest the muzzle, passes it to
 * RayGun for the damage and feeds the bullet, tracer and spark pools. Init has to run before Fire,
 * as it sets up those pools and takes the muzzle flash that also serves as the point hits are
 * measured from. While the rifle is in use DoLogic tends the pooled effects, and StopFire ends the
 * flash and the sound that Fire started.
 */
#include "weapons/AssaultRifle.hpp"

#include <limits>

#include "battle/Player.hpp"
#include "core/AudioPlayer.hpp"
#include "core/Constants.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "weapons/GunName.hpp"
#include "weapons/RayGun.hpp"

namespace Dreadkin {

AssaultRifle::AssaultRifle() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void AssaultRifle::CreateGun() {
    // A weapon with a name other than these five gets no model, and MakeGun then leaves gun as it
    // was.
    MakeGun(ModelByName({GunName::M4, GunName::AK47, GunName::MP5, GunName::AUG, GunName::P90}));
}

void AssaultRifle::Init() {
    Weapon::Init();
    fireTrail = engine::Object::Find("muzzleFlash");
    hitForce = 20.0f;
    maxDeflection = 0.0f;
    TakeMuzzleFlash();
    effects.Init(rConf.get(), 4);
}

void AssaultRifle::DoLogic() {
    effects.AutoDestruct();
}

void AssaultRifle::StopFire() {
    if (engine::AudioSource* sound = shootAudio.get()) sound->Stop();
    SetMuzzleFlash(false);
}

void AssaultRifle::Fire(float /*deltaTime*/) {
    const engine::Transform* gunTransform = rightGun.get();
    // Checked before anything is shown or spent, so a refused call costs no bullet and does not
    // restart the interval. The player is needed further down for the last hit position.
    if (!battleReady || !gunTransform || !player) return;
    SetMuzzleFlash(true);
    const engine::Ray ray = RayGun::AimRay(*this);
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(ray.origin, ray.direction, RayGun::kShotLength, RayGun::kShotMask);

    // Only what lies in front of the muzzle counts: the flash's local z points back at the shooter.
    const engine::Object* flash = gunfire.get();
    const engine::Transform* muzzle = flash ? &flash->transform() : nullptr;
    const engine::Vec3 muzzlePosition = muzzle ? muzzle->position() : gunTransform->position();
    // Points into hits, so that list must stay unchanged until the shot is done.
    const engine::RaycastHit* chosen = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const engine::RaycastHit& hit : hits) {
        if (muzzle) {
            // An enemy is judged by its own position, other things by the point the ray met. A
            // local z of 0.5 still counts, while 1 or more lies behind the muzzle and is skipped.
            const engine::Vec3 tested =
                hit.object().layer() == PhysicsLayer::ENEMY ? hit.transform().position() : hit.point;
            if (muzzle->InverseTransformPoint(tested).z >= 1.0f) continue;
        }
        const engine::Vec3 offset = hit.point - muzzlePosition;
        // Squared, which is enough to compare: an offset of (3, 0, 4) gives 25. On a tie the
        // earlier hit stays.
        const float distance = engine::Vector3::Dot(offset, offset);
        if (distance < nearest) {
            nearest = distance;
            chosen = &hit;
        }
    }

    const engine::Vec3 gunPosition = gunTransform->position();
    const float now = engine::Time::Now();
    if (chosen) {
        const engine::Vec3 point = chosen->point;
        aimTarget = point;
        const engine::Vec3 d = engine::Vector3::Normalize(point - gunPosition);
        // A near shot gets no tracer; the flag also goes to HitWithRay below.
        const bool nearShot = RayGun::IsNearShot(*this, point);
        if (!nearShot)
            RayGun::LaunchTracer(effects.firelineObjectPool, muzzlePosition + d * 2.0f, d, true, gunPosition,
                                 point);
        effects.bulletsObjectPool.CreateObject(gunPosition, d);
        RayGun::HitWithRay(*this, *chosen, point, ray.direction, nearShot, effects.sparksObjectPool, true);
        // However fast the rifle fires, its sound restarts only after a whole clip.
        engine::AudioSource* sound = shootAudio.get();
        // With a 0.5 s clip started at 10.0, hits at 10.1 to 10.4 leave it running and the first
        // at 10.5 or later starts it again.
        if (sound && sound->clip && now - lastPlayAudioTime >= sound->clip->length()) {
            lastPlayAudioTime = now;
            AudioPlayer::PlayAudio(sound);
        }
        player->SetLastHitPosition(point);
    } else {
        // Nothing lies in front of the muzzle, so bullet and tracer head for a point kAimLength
        // ahead of the camera.
        aimTarget = PointAheadOfCamera();
        const engine::Vec3 d = engine::Vector3::Normalize(aimTarget - gunPosition);
        effects.bulletsObjectPool.CreateObject(gunPosition, d);
        RayGun::LaunchTracer(effects.firelineObjectPool, muzzlePosition + d * 2.0f, d, false, gunPosition,
                             aimTarget);
        engine::AudioSource* sound = shootAudio.get();
        if (sound && !sound->isPlaying()) AudioPlayer::PlayAudio(sound);
    }
    // Reached by hits and misses alike: both cost ammunition and start the next interval.
    SpendBullet();
    lastShootTime = now;
}

}  // namespace Dreadkin
