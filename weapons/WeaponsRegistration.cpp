#include "weapons/WeaponsRegistration.hpp"

#include "weapons/ProjectileScript.hpp"

namespace Dreadkin {

void RegisterWeaponsKinds(engine::ComponentKinds& kinds) {
    ProjectileScript::Register(kinds);
}

}  // namespace Dreadkin
