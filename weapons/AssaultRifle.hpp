#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The five assault rifles ("M4", "AK-47", "MP5", "AUG", "P90").
class AssaultRifle : public ClassWideAmmunition<AssaultRifle> {
public:
    AssaultRifle();
    WeaponType GetWeaponType() const override { return WeaponType::AssaultRifle; }
    // The shot and the gun model come with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
};

}  // namespace Dreadkin
