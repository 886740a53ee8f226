#pragma once

#include "weapons/Weapon.hpp"

namespace Dreadkin {

// The chainsaw: never runs out; its shared count is a float read as a whole number.
class Saw : public Weapon {
public:
    Saw();
    WeaponType GetWeaponType() const override { return WeaponType::Saw; }
    // The shot and the gun model arrive with the battle side of the weapons.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    void GunOn() override;
    bool HaveBullets() override { return true; }
    void GunOff() override;
    int BulletCount() const override;
    void SetBulletCount(int count) override;

private:
    // Shared by every weapon of this kind.
    static inline float sbulletCount = 0;
};

}  // namespace Dreadkin
