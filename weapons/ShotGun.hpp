#pragma once

#include "core/Timer.hpp"
#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The three shotguns; they share one ammunition count.
class ShotGun : public Weapon {
public:
    ShotGun();
    WeaponType GetWeaponType() const override { return WeaponType::ShotGun; }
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
    Timer shotgunFireTimer;  // hides the muzzle flash after a shot
    // Shared by every weapon of this kind.
    static inline int sbulletCount = 0;
};

}  // namespace Dreadkin
