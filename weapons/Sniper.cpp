#include "weapons/Sniper.hpp"

#include "core/ConfigRecords.hpp"
#include "core/GameConfig.hpp"

namespace Dreadkin {

Sniper::Sniper() {
    trimWidth = 25.0f;
    trimHeight = 25.0f;
    maxLocks = 5;
}

void Sniper::Fire(float /*deltaTime*/) {}

void Sniper::StopFire() {}

void Sniper::CreateGun() {}

void Sniper::LoadConfig() {
    LoadCommonConfig();
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) flySpeed = c->flySpeed;
}

void Sniper::Init() {
    Weapon::Init();
}

int Sniper::BulletCount() const {
    return sbulletCount;
}

void Sniper::SetBulletCount(int count) {
    sbulletCount = count;
}

}  // namespace Dreadkin
