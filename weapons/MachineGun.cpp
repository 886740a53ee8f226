/*
 * Fires a rapid ray-cast gun whose shots land at once, while its tracers and bullet objects only
 * show them. Fire takes a ray from RayGun, finds the nearest hit and leaves damage and sparks to
 * HitWithRay. The pools in effects are filled in Init, aged in DoLogic and drawn on by Fire.
 * FireUpdate makes the aim wander through deflection, and StopFire centres it again.
 */
#include "weapons/MachineGun.hpp"

#include <algorithm>
#include <cstdlib>

#include "battle/Player.hpp"
#include "core/AudioPlayer.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "weapons/RayGun.hpp"

namespace Dreadkin {

MachineGun::MachineGun() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void MachineGun::CreateGun() {
    MakeGun(rConf ? rConf->gatlin : nullptr);
}

void MachineGun::Init() {
    Weapon::Init();
    maxCapacity = kMaxBullets;
    hitForce = 20.0f;
    maxDeflection = 4.0f;
    TakeMuzzleFlash();
    effects.Init(rConf.get(), 20);
}

void MachineGun::DoLogic() {
    effects.AutoDestruct();
}

void MachineGun::FireUpdate(float /*deltaTime*/) {
    // A random walk: each call shifts an axis by at most 0.5, so with maxDeflection at 4 the drift
    // needs at least eight calls to get from the centre to the edge.
    deflection.x =
        std::clamp(deflection.x + engine::Random::Range(-0.5f, 0.5f), -maxDeflection, maxDeflection);
    deflection.y =
        std::clamp(deflection.y + engine::Random::Range(-0.5f, 0.5f), -maxDeflection, maxDeflection);
}

void MachineGun::StopFire() {
    // The shot sound plays out.
    deflection = {0.0f, 0.0f};
    SetMuzzleFlash(false);
}

void MachineGun::Fire(float /*deltaTime*/) {
    const engine::Transform* gunTransform = rightGun.get();
    if (!battleReady || !gunTransform || !player) return;
    // Lit before the ray is cast, so a shot into nothing flashes too; StopFire puts it out.
    SetMuzzleFlash(true);
    const engine::Ray ray = RayGun::AimRay(*this);
    const auto hit =
        engine::Physics::Raycast(ray.origin, ray.direction, RayGun::kShotLength, RayGun::kShotMask);
    if (!hit) {
        // Into nothing: no effect, no sound, and no ammunition spent.
        aimTarget = PointAheadOfCamera();
        // lastShootTime also stays as it was, so a miss does not restart the fire interval.
        return;
    }
    const engine::Vec3 point = hit->point;
    aimTarget = point;
    const bool nearShot = RayGun::IsNearShot(*this, point);
    const engine::Vec3 gunPosition = gunTransform->position();
    const engine::Object* flash = gunfire.get();
    const engine::Transform& frame = flash ? flash->transform() : *gunTransform;
    engine::Vec3 d{0, 0, 0};
    if (!nearShot) {
        d = engine::Vector3::Normalize(point - frame.position());
        // A fan of five: (3, 0, 0), (0, -1.5, 0), (0, 0, 0), (0, 1.5, 0), (-3, 0, 0) in the flash's frame.
        for (int i = -2; i <= 2; ++i) {
            const engine::Vec3 axis = i % 2 == 0 ? engine::Vec3(-1, 0, 0) : engine::Vec3(0, 1, 0);
            // The outer tracers start further ahead: i = -2 gives (3, 0, 0) moved 4 units along d,
            // i = -1 gives (0, -1.5, 0) moved 3, and i = 0 starts 2 units ahead.
            const engine::Vec3 at = frame.TransformPoint(axis * (static_cast<float>(i) * 1.5f)) +
                                    d * static_cast<float>(std::abs(i) + 2);
            RayGun::LaunchTracer(effects.firelineObjectPool, at, d, true, gunPosition, point);
        }
        effects.bulletsObjectPool.CreateObject(gunPosition, d);
    } else {
        // So close a hit leaves d at zero, which is no direction to face, hence the fixed
        // rotation.
        effects.bulletsObjectPool.CreateObject(gunPosition, engine::Quaternion::Identity);
    }
    RayGun::HitWithRay(*this, *hit, point, ray.direction, nearShot, effects.sparksObjectPool, false);
    engine::AudioSource* sound = shootAudio.get();
    // A clip still playing is left to finish, so quick shots share one sound.
    if (sound && !sound->isPlaying()) AudioPlayer::PlayAudio(sound);
    SpendBullet();
    player->SetLastHitPosition(point);
    lastShootTime = engine::Time::Now();
}

}  // namespace Dreadkin
