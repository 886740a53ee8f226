#include "weapons/WeaponsRegistration.hpp"

#include "weapons/FireLineScript.hpp"
#include "weapons/ProjectileScript.hpp"

namespace Dreadkin {

void RegisterWeaponsKinds(engine::ComponentKinds& kinds) {
    FireLineScript::Register(kinds);
    ProjectileScript::Register(kinds);
}

}  // namespace Dreadkin
