#pragma once

namespace engine {

class ComponentKinds;

// The engine's own component kinds (colliders, cameras, renderers, sounds, animation) by name.
void RegisterEngineKinds(ComponentKinds& kinds);
void RegisterPhysicsKinds(ComponentKinds& kinds);
void RegisterAnimationKinds(ComponentKinds& kinds);
void RegisterAudioKinds(ComponentKinds& kinds);
void RegisterRenderKinds(ComponentKinds& kinds);

}  // namespace engine
