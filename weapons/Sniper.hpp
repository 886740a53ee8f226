#pragma once
#include "weapons/ClassWideAmmunition.hpp"

namespace Dreadkin {

// The lock-on missile launcher ("PGM").
class Sniper : public ClassWideAmmunition<Sniper> {
public:
    Sniper();
    WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
    // The shot comes with the battle side of this kind.
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    int MaxLocks() const { return maxLocks; }
    float FlySpeed() const { return flySpeed; }
    // A target is locked, so releasing the fire stick launches.
    bool AimedTarget() const override { return aimedTarget; }

private:
    [[maybe_unused]] float trimWidth = 25.0f;
    [[maybe_unused]] float trimHeight = 25.0f;
    int maxLocks = 5;
    float flySpeed = 0.0f;
    bool aimedTarget = false;
};

}  // namespace Dreadkin
