/*
 * Registers the component kinds of the HUD and the tutorial, steps included, with the table the
 * caller passes.
 */
#include "gameui/hud/HudRegistration.hpp"

#include "gameui/hud/GameUIScript.hpp"
#include "gameui/hud/TutorialScript.hpp"
#include "gameui/hud/TutorialSteps.hpp"

namespace Dreadkin {

void RegisterHudKinds(engine::ComponentKinds& kinds) {
    GameUIScript::Register(kinds);
    TutorialScript::Register(kinds);
    RegisterTutorialSteps(kinds);
}

}  // namespace Dreadkin
