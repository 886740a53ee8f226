#pragma once
#include "engine/Handle.hpp"
#include "weapons/ClassWideAmmunition.hpp"
#include "weapons/ShotEffects.hpp"

namespace Dreadkin {

// The chainsaw: cuts everything whose box touches the saw model's collider, at its fire interval while
// the fire control is held, and never runs out of ammunition.
class Saw : public ClassWideAmmunition<Saw, float> {
public:
    Saw();
    WeaponType GetWeaponType() const override { return WeaponType::Saw; }
    // One cut; the player's states call it at most once per interval.
    void Fire(float deltaTime) override;
    void StopFire() override {}
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
    void DoLogic() override;
    void GunOn() override;
    bool HaveBullets() override { return true; }
    void GunOff() override;
    const ShotEffects& Effects() const { return effects; }

private:
    engine::Handle<engine::Object> fireTrail;  // the scene's "muzzleFlash"; the cut does not use it
    // Made and swept like a rifle's; the cut takes nothing from them.
    ShotEffects effects;
};

}  // namespace Dreadkin
