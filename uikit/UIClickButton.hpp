#pragma once
#include "uikit/UIButtonBase.hpp"

// Sends Click when a finger that went down on it lifts on it; its pressed look follows the finger in and out.
class UIClickButton : public UIButtonBase {
public:
    enum Command { Click = 0 };

    bool HandleInput(const UITouchInner& touch) override;
    // Also moves the sprites to the rectangle's centre.
    void SetRect(const engine::Rect& rect) override { PlaceSprites(rect); }
    void Reset();

protected:
    int m_FingerId = -1;
};
