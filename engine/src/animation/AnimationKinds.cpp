#include "content/EngineKinds.hpp"

namespace engine {

void RegisterAnimationKinds(ComponentKinds&) {}

}  // namespace engine
