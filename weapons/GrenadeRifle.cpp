#include "weapons/GrenadeRifle.hpp"

namespace Dreadkin {

GrenadeRifle::GrenadeRifle() = default;

void GrenadeRifle::Fire(float /*deltaTime*/) {}

void GrenadeRifle::StopFire() {}

void GrenadeRifle::CreateGun() {}

void GrenadeRifle::Init() {
    Weapon::Init();
    hitForce = 10.0f;
    attackFrenquency = 1.5f;
    maxCapacity = 100;
    maxGunLoad = 10;
    capacity = 10;
    bulletCount = 10;
}

}  // namespace Dreadkin
