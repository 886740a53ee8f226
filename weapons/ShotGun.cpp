#include "weapons/ShotGun.hpp"

#include "weapons/GunName.hpp"

namespace Dreadkin {

ShotGun::ShotGun() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void ShotGun::Fire(float /*deltaTime*/) {}

void ShotGun::StopFire() {}

void ShotGun::CreateGun() {
    MakeGun(ModelByName({GunName::WINCHESTER1200, GunName::REMINGTON870, GunName::XM1014}));
}

void ShotGun::Init() {
    Weapon::Init();
    hitForce = 20.0f;
    TakeMuzzleFlash();
}

}  // namespace Dreadkin
