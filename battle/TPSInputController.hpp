#pragma once
#include "battle/InputController.hpp"

namespace Dreadkin {

// The third-person camera's input: the fire stick fires and turns the view, any other drag turns it.
// Honours the three input switches.
class TPSInputController : public InputController {
public:
    void ProcessInput(float deltaTime, InputInfo& info) override;

private:
    void ProcessTouches(InputInfo& info);
    void StationaryTouch(const engine::Touch& touch, bool& fired);
    void MovedTouch(const engine::Touch& touch, bool& fired);
    void EndedTouch(const engine::Touch& touch);

    TouchInfo lastMoveTouch;   // the first turning finger
    TouchInfo lastMoveTouch2;  // the second one
};

}  // namespace Dreadkin
