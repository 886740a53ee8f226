#include "InputMode.hpp"

#include <algorithm>

#include "battle/InputController.hpp"
#include "engine/InputScript.hpp"

namespace dreadkin_app {

void ChooseInputMode(const engine::InputScript* script, bool windowTouchScreen) {
    using Kind = engine::InputScript::Event::Kind;
    // A script of keys and axes only is played at the desktop, where those are read.
    const bool scriptTouches = script && std::any_of(script->events().begin(), script->events().end(),
                                                     [](const engine::InputScript::Event& event) {
                                                         return event.kind != Kind::Key &&
                                                                event.kind != Kind::KeyUp &&
                                                                event.kind != Kind::Axis;
                                                     });
    Dreadkin::InputController::SetTouchScreen(scriptTouches || windowTouchScreen);
}

}  // namespace dreadkin_app
