/*
 * Hands the core's component kinds to the engine's registry, and has the runtime's physics world
 * read the game's layer table.
 */
#include "core/CoreRegistration.hpp"

#include "core/ResourceConfigScript.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Runtime.hpp"

namespace Dreadkin {

void RegisterCoreKinds(engine::ComponentKinds& kinds) {
    ResourceConfigScript::Register(kinds);
}

void LoadPhysicsLayers(engine::Runtime& runtime) {
    runtime.physics().LoadLayerTable("settings/PhysicsLayers.json");
}

}  // namespace Dreadkin
