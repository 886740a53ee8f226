#pragma once
#include "battle/InputController.hpp"

namespace Dreadkin {

// The top-down camera's input: the fire stick fires the weapon directly (the InputInfo's fire flags
// stay false), any drag off the move stick turns the view. The input switches are not consulted.
class TopWatchingInputController : public InputController {
public:
    void ProcessInput(float deltaTime, InputInfo& info) override;

private:
    void ProcessTouches(float deltaTime);
    void PollFirstWeaponButtons() const;
};

}  // namespace Dreadkin
