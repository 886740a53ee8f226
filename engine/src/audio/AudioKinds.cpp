#include "content/EngineKinds.hpp"

namespace engine {

void RegisterAudioKinds(ComponentKinds&) {}

}  // namespace engine
