#pragma once
#include "weapons/BattleWeapon.hpp"

namespace Dreadkin {

// No configuration loader and no class-wide ammunition: it keeps its own fields, and its count reads 0.
class GrenadeRifle : public BattleWeapon {
public:
    GrenadeRifle();
    WeaponType GetWeaponType() const override { return WeaponType::GrenadeRifle; }
    // The shot comes with the battle side of this kind.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
};

}  // namespace Dreadkin
