#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The chainsaw: never runs out of ammunition.
class Saw : public ClassWideAmmunition<Saw, float> {
public:
    Saw();
    WeaponType GetWeaponType() const override { return WeaponType::Saw; }
    // The shot comes with the battle side of this kind.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
    void GunOn() override;
    bool HaveBullets() override { return true; }
    void GunOff() override;
};

}  // namespace Dreadkin
