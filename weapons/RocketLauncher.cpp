#include "weapons/RocketLauncher.hpp"

#include "core/ConfigRecords.hpp"
#include "core/GameConfig.hpp"
#include "core/ResourceConfigScript.hpp"

namespace Dreadkin {

RocketLauncher::RocketLauncher() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void RocketLauncher::Fire(float /*deltaTime*/) {}

void RocketLauncher::StopFire() {}

void RocketLauncher::CreateGun() {
    MakeGun(rConf ? rConf->rpgGun : nullptr);
}

void RocketLauncher::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) rocketFlySpeed = c->flySpeed;
}

void RocketLauncher::Init() {
    Weapon::Init();
    hitForce = 30.0f;
}

}  // namespace Dreadkin
