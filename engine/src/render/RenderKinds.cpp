#include "content/EngineKinds.hpp"

namespace engine {

void RegisterRenderKinds(ComponentKinds&) {}

}  // namespace engine
