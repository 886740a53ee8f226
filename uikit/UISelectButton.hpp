#pragma once
#include "uikit/UIButtonBase.hpp"

// Turns Pressed and sends Select on a tap; only Set(false) turns it back, so a selected button ignores taps.
class UISelectButton : public UIButtonBase {
public:
    enum Command { Select = 0, Unselect = 1 };

    bool HandleInput(const UITouchInner& touch) override;
    void SetRect(const engine::Rect& rect) override { PlaceSprites(rect); }
    void Reset() { m_FingerId = -1; }
    // Sends no event.
    void Set(bool select);

protected:
    int m_FingerId = -1;
};
