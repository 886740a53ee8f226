#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The rocket launcher ("RPG-7"): one rocket per shot from the gun toward what the reticle covers.
class RocketLauncher : public ClassWideAmmunition<RocketLauncher> {
public:
    RocketLauncher();
    WeaponType GetWeaponType() const override { return WeaponType::RocketLauncher; }
    // One rocket; the player's states call it only when the ammunition and the interval allow.
    void Fire(float deltaTime) override;
    void StopFire() override {}
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    float RocketFlySpeed() const { return rocketFlySpeed; }

private:
    float rocketFlySpeed = 0.0f;
};

}  // namespace Dreadkin
