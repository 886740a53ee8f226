#pragma once

#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The laser; its ammunition drains by the second of beam, so the shared count is a float.
class LaserGun : public Weapon {
public:
    LaserGun();
    WeaponType GetWeaponType() const override { return WeaponType::LaserGun; }
    // The shot and the gun model arrive with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    int BulletCount() const override;
    void SetBulletCount(int count) override;
    float FlySpeed() const { return flySpeed; }

private:
    float flySpeed = 0.0f;
    // Shared by every weapon of this kind.
    static inline float sbulletCount = 0;
};

}  // namespace Dreadkin
