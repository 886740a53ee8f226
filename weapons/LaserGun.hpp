#pragma once
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "weapons/ClassWideAmmunition.hpp"

namespace engine {
class Transform;
}

namespace Dreadkin {

// The laser ("Laser"): one continuous beam from the muzzle to the first wall or floor under the
// reticle. The beam's trigger hurts the enemies along it; the gun breaks wood boxes in it and spends
// 20 units of ammunition a second while the beam exists.
class LaserGun : public ClassWideAmmunition<LaserGun, float> {
public:
    static constexpr float kDrainPerSecond = 20.0f;

    LaserGun();
    WeaponType GetWeaponType() const override { return WeaponType::LaserGun; }
    // Shows the flash and creates the beam when there is none; an existing beam is left as it is.
    void Fire(float deltaTime) override;
    // Removes the beam at once and silences the gun.
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    // Every shooting frame while a beam exists: drains, re-anchors and stretches the beam, shows the
    // hit sparks and, once per fire interval, breaks the wood boxes in the beam.
    void FireUpdate(float deltaTime) override;
    void PlayShootAudio();
    void SetShootTimeNow();

    float FlySpeed() const { return flySpeed; }
    // The beam of this burst; null when not firing.
    engine::Object* LaserObj() const { return laserObj.get(); }
    const engine::Vec3& LaserStartScale() const { return laserStartScale; }

private:
    engine::Vec3 MuzzlePosition() const;
    // Puts the beam at the muzzle, turned to the wall or floor under the reticle and stretched to it
    // (without one its length stays); answers that aim point.
    engine::Vec3 HoldBeam(engine::Transform& beamTransform);

    float flySpeed = 0.0f;
    engine::Handle<engine::Object> laserObj;
    engine::Vec3 laserStartScale{1, 1, 1};  // the beam's local scale when it was made
    float lastLaserHitInitiatTime = 0.0f;
};

}  // namespace Dreadkin
