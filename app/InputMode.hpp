#pragma once

namespace engine {
class InputScript;
}

namespace dreadkin_app {

// Sets the battle's touch-or-desktop switch from how the executable runs: touches when the input script
// (may be null) brings any or the window has a touch screen, else the desktop's buttons and axes.
void ChooseInputMode(const engine::InputScript* script, bool windowTouchScreen);

}  // namespace dreadkin_app
