#pragma once

#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The five assault rifles ("M4", "AK-47", "MP5", "AUG", "P90"); they share one ammunition count.
class AssaultRifle : public Weapon {
public:
    AssaultRifle();
    WeaponType GetWeaponType() const override { return WeaponType::AssaultRifle; }
    // The shot and the gun model arrive with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    int BulletCount() const override;
    void SetBulletCount(int count) override;

private:
    // Shared by every weapon of this kind.
    static inline int sbulletCount = 0;
};

}  // namespace Dreadkin
