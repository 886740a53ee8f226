/*
 * Installs the weapon factory as Weapon's maker and registers three component kinds; it has to run
 * before the first weapon is made through Weapon.
 */
#include "weapons/WeaponsRegistration.hpp"

#include "weapons/FireLineScript.hpp"
#include "weapons/LaserTrembleScript.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/WeaponFactory.hpp"

namespace Dreadkin {

void RegisterWeaponsKinds(engine::ComponentKinds& kinds) {
    WeaponFactory::RegisterWithWeapon();
    FireLineScript::Register(kinds);
    LaserTrembleScript::Register(kinds);
    ProjectileScript::Register(kinds);
}

}  // namespace Dreadkin
