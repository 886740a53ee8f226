#pragma once
#include "core/Timer.hpp"
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The three shotguns ("Winchester 1200", "Remington 870", "XM 1014"): one blast tests every enemy
// against a 60 degree cone in front of the player, with four distance bands whose hit chance falls.
class ShotGun : public ClassWideAmmunition<ShotGun> {
public:
    ShotGun();
    WeaponType GetWeaponType() const override { return WeaponType::ShotGun; }
    // One blast; the player's states call it only when the ammunition and the interval allow.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
    // Hides the muzzle flash 0.2 s after a blast.
    void FireUpdate(float deltaTime) override;
    void PlayPumpAnimation() {}

private:
    Timer shotgunFireTimer;
};

}  // namespace Dreadkin
