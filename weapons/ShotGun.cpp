#include "weapons/ShotGun.hpp"

namespace Dreadkin {

ShotGun::ShotGun() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void ShotGun::Fire(float /*deltaTime*/) {}

void ShotGun::StopFire() {}

void ShotGun::CreateGun() {}

void ShotGun::Init() {
    Weapon::Init();
    hitForce = 20.0f;
}

}  // namespace Dreadkin
