/*
 * Hands one kinds table to the HUD, the tutorial and its steps, so one call registers all.
 */
#include "hud/HudRegistration.hpp"

#include "hud/GameUIScript.hpp"
#include "hud/TutorialScript.hpp"
#include "hud/TutorialSteps.hpp"

namespace Dreadkin {

void RegisterHudKinds(engine::ComponentKinds& kinds) {
    GameUIScript::Register(kinds);
    TutorialScript::Register(kinds);
    RegisterTutorialSteps(kinds);
}

}  // namespace Dreadkin
