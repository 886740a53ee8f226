#pragma once

namespace engine {
class ComponentKinds;
class Runtime;
}  // namespace engine

namespace Dreadkin {

// The behaviour kinds of the game core, by the names scenes and templates use.
void RegisterCoreKinds(engine::ComponentKinds& kinds);

// The game's table of which physics layers meet, read from its settings file at start.
void LoadPhysicsLayers(engine::Runtime& runtime);

}  // namespace Dreadkin
