#include "core/CoreRegistration.hpp"

#include "core/ResourceConfigScript.hpp"

namespace Dreadkin {

void RegisterCoreKinds(engine::ComponentKinds& kinds) {
    ResourceConfigScript::Register(kinds);
}

}  // namespace Dreadkin
