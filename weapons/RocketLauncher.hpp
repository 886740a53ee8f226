#pragma once

#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The rocket launcher; its ammunition is shared by every rocket launcher.
class RocketLauncher : public Weapon {
public:
    RocketLauncher();
    WeaponType GetWeaponType() const override { return WeaponType::RocketLauncher; }
    // The shot and the gun model arrive with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    int BulletCount() const override;
    void SetBulletCount(int count) override;
    float RocketFlySpeed() const { return rocketFlySpeed; }

private:
    float rocketFlySpeed = 0.0f;
    // Shared by every weapon of this kind.
    static inline int sbulletCount = 0;
};

}  // namespace Dreadkin
