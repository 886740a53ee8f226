#include "weapons/ShotGun.hpp"

namespace Dreadkin {

ShotGun::ShotGun() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void ShotGun::Fire(float /*deltaTime*/) {}

void ShotGun::StopFire() {}

void ShotGun::CreateGun() {}

void ShotGun::LoadConfig() {
    LoadCommonConfig();
}

void ShotGun::Init() {
    Weapon::Init();
    hitForce = 20.0f;
}

int ShotGun::BulletCount() const {
    return sbulletCount;
}

void ShotGun::SetBulletCount(int count) {
    sbulletCount = count;
}

}  // namespace Dreadkin
