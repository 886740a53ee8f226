#pragma once
#include "engine/Color.hpp"
#include "uikit/UIClickButton.hpp"

// A click button whose Normal picture pulses in `animatedColor`: transparent on every half second of the
// engine clock, opaque a quarter second later.
class UIColoredButton : public UIClickButton {
public:
    void Draw() override;
    void SetAnimatedColor(const engine::Color& color) { animatedColor = color; }

protected:
    engine::Color animatedColor{1, 0, 0, 1};
    float alpha = 0;
    bool bIncreasing = true;
};
