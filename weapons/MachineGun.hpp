#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The gatling.
class MachineGun : public ClassWideAmmunition<MachineGun> {
public:
    MachineGun();
    WeaponType GetWeaponType() const override { return WeaponType::MachineGun; }
    // The shot and the gun model come with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
};

}  // namespace Dreadkin
