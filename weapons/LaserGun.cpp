/*
 * Keeps a single beam object for as long as the gun fires. Fire creates it and sets up its
 * ProjectileScript, FireUpdate then drains ammunition, aims the beam again and hits wood boxes
 * once per interval, and StopFire destroys it. laserObj links the three: while it is set Fire
 * makes no second beam, and while it is empty FireUpdate does nothing. HoldBeam serves both
 * creation and update, so the beam is placed and cut by the same rule from its first frame.
 */
#include "weapons/LaserGun.hpp"

#include <algorithm>

#include "core/AudioPlayer.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameConfig.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/BattleTargets.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/ReticleAim.hpp"

namespace Dreadkin {

namespace {
// The beam's length passes through enemies.
constexpr int kBeamMask = (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::FLOOR);
constexpr float kBeamLife = 8.0f;
// The beam model is 60 units long at local scale z 1.
constexpr float kStretchPerUnit = 0.5f / 30.0f;
constexpr float kSparkInterval = 0.03f;
// Three units, squared because it is compared with a squared distance.
constexpr float kSparkMinCameraDistanceSquared = 9.0f;
}  // namespace

LaserGun::LaserGun() = default;

void LaserGun::CreateGun() {
    MakeGun(rConf ? rConf->lasergun : nullptr);
}

void LaserGun::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    // Without a configuration record flySpeed keeps its earlier value.
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) flySpeed = c->flySpeed;
}

void LaserGun::Init() {
    Weapon::Init();
    maxCapacity = kMaxBullets;
    TakeMuzzleFlash();
    // Lets go of a beam from earlier use, so that the next Fire makes a new one.
    laserObj.reset();
}

engine::Vec3 LaserGun::MuzzlePosition() const {
    // The flash marks the muzzle; without it the gun's position is used, and without a gun the
    // world origin.
    if (const engine::Object* flash = gunfire.get()) return flash->transform().position();
    return rightGun ? rightGun->position() : engine::Vector3::Zero;
}

void LaserGun::Fire(float /*deltaTime*/) {
    if (!battleReady || !rightGun) return;
    SetMuzzleFlash(true);
    // This aim only sets the beam's first direction. HoldBeam aims again with kBeamMask, which
    // enemies do not stop.
    aimTarget = ReticleAimPoint(kAimMask).value_or(PointAheadOfCamera());
    const engine::Vec3 from = MuzzlePosition();
    const engine::Vec3 d = UnitOr(aimTarget - from, rightGun->forward());
    if (!laserObj) {
        const ResourceConfigScript* rc = rConf.get();
        engine::Object* beam =
            engine::Object::Instantiate(rc ? rc->laser : nullptr, from, engine::Quaternion::LookRotation(d));
        // If no beam could be made the handle stays empty, and the next Fire tries again.
        laserObj = beam;
        // Read before HoldBeam changes z, so it keeps the scale the template gave.
        if (beam) laserStartScale = beam->transform().localScale();
        if (auto* script = beam ? beam->GetComponent<ProjectileScript>() : nullptr) {
            script->dir = d;
            script->explodeRadius = 0.0f;
            script->flySpeed = flySpeed;
            script->life = kBeamLife;
            script->hitForce = hitForce;
            script->damage = damage;
            script->SetGunType(WeaponType::LaserGun);
        }
        // Cut to the wall before the physics meets it: made at the template's full length, the beam
        // would reach the enemies behind the wall for one physics step.
        if (beam) HoldBeam(beam->transform());
    }
    lastShootTime = engine::Time::Now();
}

engine::Vec3 LaserGun::HoldBeam(engine::Transform& beamTransform) {
    bool hit = false;
    const engine::Vec3 end = ReticleAimPoint(kBeamMask, &hit).value_or(PointAheadOfCamera());
    const engine::Vec3 from = MuzzlePosition();
    // Position first: LookAt turns the beam from where it stands at that moment.
    beamTransform.SetPosition(from);
    beamTransform.LookAt(end);
    if (hit) {
        // Only z is replaced. A wall 30 units from the muzzle gives 0.5, one at 60 gives 1.
        const engine::Vec3 scale = beamTransform.localScale();
        beamTransform.SetLocalScale(
            {scale.x, scale.y, engine::Vector3::Distance(from, end) * kStretchPerUnit});
    }
    return end;
}

// At 20 units a second a 0.05 s frame costs 1 unit and a 0.02 s frame 0.4. The count stops at 0,
// and BulletCount shows only its whole part.
void LaserGun::FireUpdate(float deltaTime) {
    engine::Object* beam = laserObj.get();
    if (!beam) return;
    // In fractions of a unit, so the drain is the same at any frame rate.
    SharedCount() =
        std::clamp(SharedCount() - kDrainPerSecond * deltaTime, 0.0f, static_cast<float>(maxCapacity));
    engine::Transform& beamTransform = beam->transform();
    const engine::Vec3 from = MuzzlePosition();
    // The direction it had, for an aim point at the muzzle itself.
    const engine::Vec3 before = beamTransform.forward();
    // This turns the beam, so its old direction has to be read beforehand.
    aimTarget = HoldBeam(beamTransform);
    const engine::Vec3 d = UnitOr(aimTarget - from, before);

    const float now = engine::Time::Now();
    // One unit short of the aim point, on the muzzle's side, so the spark does not sit inside the
    // surface.
    const engine::Vec3 spark = aimTarget - d;
    const engine::Vec3 eye = cameraTransform ? cameraTransform->position() : from;
    if (now - lastLaserHitInitiatTime > kSparkInterval &&
        engine::Vector3::SqrMagnitude(spark - eye) > kSparkMinCameraDistanceSquared) {
        const ResourceConfigScript* rc = rConf.get();
        engine::Object::Instantiate(rc ? rc->laserHit : nullptr, spark, engine::Quaternion::Identity);
        lastLaserHitInitiatTime = now;
    }

    // Drain, aim and sparks run on each call with a beam; what follows waits for the fire
    // interval.
    if (!CouldMakeNextShoot()) return;
    // The whole beam's box: a slanted beam takes in every box within its corners. The buff does not
    // apply to the laser.
    if (const auto* beamCollider = beam->GetComponent<engine::Collider>()) {
        // The box is aligned to the world axes: a thin beam from (0, 0, 0) to (10, 0, 10) also
        // reaches a wood box at (9, 0, 1).
        const engine::Bounds reach = beamCollider->bounds();
        // TargetBoxes returns a list of its own, so boxes that break on the way do not disturb the
        // loop.
        for (const TargetBox& box : TargetBoxes(gameScene.get()))
            if (const auto bounds = box.Bounds(); bounds && bounds->Intersects(reach)) box.OnHit(damage);
    }
    if (engine::AudioSource* sound = shootAudio.get(); sound && !sound->isPlaying())
        AudioPlayer::PlayAudio(sound);
    // Starts the next interval even when no box was in reach.
    lastShootTime = now;
}

void LaserGun::StopFire() {
    if (engine::Object* beam = laserObj.get()) engine::Object::Destroy(beam);
    // Emptied at once, so a Fire later in the same frame makes a new beam instead of finding the
    // one being destroyed.
    laserObj.reset();
    if (engine::AudioSource* sound = shootAudio.get()) sound->Stop();
    SetMuzzleFlash(false);
}

void LaserGun::PlayShootAudio() {
    AudioPlayer::PlayAudio(shootAudio.get());
}

// Starts the fire interval without a shot.
void LaserGun::SetShootTimeNow() {
    lastShootTime = engine::Time::Now();
}

}  // namespace Dreadkin
