#include "content/EngineKinds.hpp"

namespace engine {

void RegisterPhysicsKinds(ComponentKinds&) {}

}  // namespace engine
