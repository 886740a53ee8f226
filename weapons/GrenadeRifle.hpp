#pragma once
#include "weapons/BattleWeapon.hpp"

namespace Dreadkin {

// No configuration loader and no class-wide ammunition: it keeps its own fields, and its count reads 0.
// No weapon object of this kind is ever made by the factory.
class GrenadeRifle : public BattleWeapon {
public:
    GrenadeRifle();
    WeaponType GetWeaponType() const override { return WeaponType::GrenadeRifle; }
    // One grenade, at most once per interval and while bulletCount is not 0; it never lowers the count.
    void Fire(float deltaTime) override;
    void StopFire() override {}
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
    int GrenadeCount() const { return bulletCount; }
};

}  // namespace Dreadkin
