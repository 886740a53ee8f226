#include "weapons/MachineGun.hpp"

namespace Dreadkin {

MachineGun::MachineGun() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void MachineGun::Fire(float /*deltaTime*/) {}

void MachineGun::StopFire() {}

void MachineGun::CreateGun() {}

void MachineGun::Init() {
    Weapon::Init();
    maxCapacity = kMaxBullets;
    hitForce = 20.0f;
    maxDeflection = 4.0f;
}

}  // namespace Dreadkin
