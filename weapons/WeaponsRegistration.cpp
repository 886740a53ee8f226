#include "weapons/WeaponsRegistration.hpp"

#include "weapons/FireLineScript.hpp"
#include "weapons/LaserTrembleScript.hpp"
#include "weapons/ProjectileScript.hpp"

namespace Dreadkin {

void RegisterWeaponsKinds(engine::ComponentKinds& kinds) {
    FireLineScript::Register(kinds);
    LaserTrembleScript::Register(kinds);
    ProjectileScript::Register(kinds);
}

}  // namespace Dreadkin
