#pragma once

#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The lock-on missile launcher ("PGM"); its ammunition is shared by every sniper.
class Sniper : public Weapon {
public:
    Sniper();
    WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
    // The shot and the gun model arrive with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    int BulletCount() const override;
    void SetBulletCount(int count) override;
    int MaxLocks() const { return maxLocks; }
    float FlySpeed() const { return flySpeed; }

private:
    float trimWidth = 0.0f;
    float trimHeight = 0.0f;
    int maxLocks = 0;
    float flySpeed = 0.0f;
    // Shared by every weapon of this kind.
    static inline int sbulletCount = 0;
};

}  // namespace Dreadkin
