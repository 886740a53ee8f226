#include "weapons/AssaultRifle.hpp"

namespace Dreadkin {

AssaultRifle::AssaultRifle() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void AssaultRifle::Fire(float /*deltaTime*/) {}

void AssaultRifle::StopFire() {}

void AssaultRifle::CreateGun() {}

void AssaultRifle::LoadConfig() {
    LoadCommonConfig();
}

void AssaultRifle::Init() {
    Weapon::Init();
    hitForce = 20.0f;
    maxDeflection = 0.0f;
}

int AssaultRifle::BulletCount() const {
    return sbulletCount;
}

void AssaultRifle::SetBulletCount(int count) {
    sbulletCount = count;
}

}  // namespace Dreadkin
