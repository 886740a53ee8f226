#include "weapons/WeaponsRegistration.hpp"

#include "weapons/FireLineScript.hpp"

namespace Dreadkin {

void RegisterWeaponsKinds(engine::ComponentKinds& kinds) {
    FireLineScript::Register(kinds);
}

}  // namespace Dreadkin
