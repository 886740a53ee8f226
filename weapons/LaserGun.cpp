#include "weapons/LaserGun.hpp"

#include "core/ConfigRecords.hpp"
#include "core/GameConfig.hpp"
#include "core/ResourceConfigScript.hpp"

namespace Dreadkin {

LaserGun::LaserGun() = default;

void LaserGun::Fire(float /*deltaTime*/) {}

void LaserGun::StopFire() {}

void LaserGun::CreateGun() {
    MakeGun(rConf ? rConf->lasergun : nullptr);
}

void LaserGun::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) flySpeed = c->flySpeed;
}

void LaserGun::Init() {
    Weapon::Init();
    maxCapacity = kMaxBullets;
    TakeMuzzleFlash();
}

}  // namespace Dreadkin
