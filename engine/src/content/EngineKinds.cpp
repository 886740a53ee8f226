/*
 * Gathers the physics, animation, audio and render registrations into one call.
 */
#include "content/EngineKinds.hpp"

namespace engine {

void RegisterEngineKinds(ComponentKinds& kinds) {
    RegisterPhysicsKinds(kinds);
    RegisterAnimationKinds(kinds);
    RegisterAudioKinds(kinds);
    RegisterRenderKinds(kinds);
}

}  // namespace engine
