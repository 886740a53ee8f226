#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The laser; its beam spends ammunition by the second.
class LaserGun : public ClassWideAmmunition<LaserGun, float> {
public:
    LaserGun();
    WeaponType GetWeaponType() const override { return WeaponType::LaserGun; }
    // The shot comes with the battle side of this kind.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    float FlySpeed() const { return flySpeed; }

private:
    float flySpeed = 0.0f;
};

}  // namespace Dreadkin
