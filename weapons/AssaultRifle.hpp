#pragma once
#include "engine/Handle.hpp"
#include "weapons/ClassWideAmmunition.hpp"
#include "weapons/ShotEffects.hpp"

namespace Dreadkin {

// The five assault rifles ("M4", "AK-47", "MP5", "AUG", "P90"): instant hits along the aim ray, the
// nearest hit in front of the muzzle.
class AssaultRifle : public ClassWideAmmunition<AssaultRifle> {
public:
    AssaultRifle();
    WeaponType GetWeaponType() const override { return WeaponType::AssaultRifle; }
    // One shot; the player's states call it only when the ammunition and the interval allow.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void Init() override;
    void DoLogic() override;
    const ShotEffects& Effects() const { return effects; }

private:
    engine::Handle<engine::Object> fireTrail;  // the scene's "muzzleFlash"
    ShotEffects effects;
    float lastPlayAudioTime = 0.0f;
};

}  // namespace Dreadkin
