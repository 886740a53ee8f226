/*
 * Makes the player start marker available to the component registry by name.
 */
#include "battle/PlayerSpawnScript.hpp"

#include "engine/Content.hpp"

void PlayerSpawnScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<PlayerSpawnScript>("PlayerSpawnScript");
}
