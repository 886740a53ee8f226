#include "weapons/AssaultRifle.hpp"

namespace Dreadkin {

AssaultRifle::AssaultRifle() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void AssaultRifle::Fire(float /*deltaTime*/) {}

void AssaultRifle::StopFire() {}

void AssaultRifle::CreateGun() {}

void AssaultRifle::Init() {
    Weapon::Init();
    hitForce = 20.0f;
    maxDeflection = 0.0f;
}

}  // namespace Dreadkin
