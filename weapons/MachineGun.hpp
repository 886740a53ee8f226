#pragma once
#include "weapons/ClassWideAmmunition.hpp"
#include "weapons/ShotEffects.hpp"

namespace Dreadkin {

// The gatling: the nearest hit along the aim ray, a fan of five tracers and a recoil that wanders
// while it fires. A shot into nothing spends nothing.
class MachineGun : public ClassWideAmmunition<MachineGun> {
public:
    MachineGun();
    WeaponType GetWeaponType() const override { return WeaponType::MachineGun; }
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
    void DoLogic() override;
    // The recoil jitter of each shooting frame, within maxDeflection on both axes.
    void FireUpdate(float deltaTime) override;
    const ShotEffects& Effects() const { return effects; }

private:
    ShotEffects effects;
};

}  // namespace Dreadkin
