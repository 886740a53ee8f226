#pragma once

#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The gatling; its ammunition is shared by every machine gun.
class MachineGun : public Weapon {
public:
    MachineGun();
    WeaponType GetWeaponType() const override { return WeaponType::MachineGun; }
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
