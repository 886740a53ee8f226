#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The rocket launcher ("RPG-7").
class RocketLauncher : public ClassWideAmmunition<RocketLauncher> {
public:
    RocketLauncher();
    WeaponType GetWeaponType() const override { return WeaponType::RocketLauncher; }
    // The shot comes with the battle side of this kind.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    float RocketFlySpeed() const { return rocketFlySpeed; }

private:
    float rocketFlySpeed = 0.0f;
};

}  // namespace Dreadkin
