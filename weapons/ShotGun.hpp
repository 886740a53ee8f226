#pragma once
#include "core/Timer.hpp"
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The three shotguns ("Winchester 1200", "Remington 870", "XM 1014").
class ShotGun : public ClassWideAmmunition<ShotGun> {
public:
    ShotGun();
    WeaponType GetWeaponType() const override { return WeaponType::ShotGun; }
    // The shot comes with the battle side of this kind.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;

private:
    Timer shotgunFireTimer;  // hides the muzzle flash after a shot
};

}  // namespace Dreadkin
