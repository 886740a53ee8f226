#include "weapons/Sniper.hpp"

#include "core/ConfigRecords.hpp"
#include "core/GameConfig.hpp"
#include "core/ResourceConfigScript.hpp"

namespace Dreadkin {

Sniper::Sniper() = default;

void Sniper::Fire(float /*deltaTime*/) {}

void Sniper::StopFire() {}

void Sniper::CreateGun() {
    MakeGun(rConf ? rConf->sniper : nullptr);
}

void Sniper::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) flySpeed = c->flySpeed;
}

void Sniper::Init() {
    Weapon::Init();
}

}  // namespace Dreadkin
