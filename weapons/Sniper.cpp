#include "weapons/Sniper.hpp"

#include "core/ConfigRecords.hpp"
#include "core/GameConfig.hpp"

namespace Dreadkin {

Sniper::Sniper() = default;

void Sniper::Fire(float /*deltaTime*/) {}

void Sniper::StopFire() {}

void Sniper::CreateGun() {}

void Sniper::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) flySpeed = c->flySpeed;
}

void Sniper::Init() {
    Weapon::Init();
}

}  // namespace Dreadkin
