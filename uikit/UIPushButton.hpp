#pragma once
#include "uikit/UIButtonBase.hpp"

// A toggle: each tap flips it between Normal and Pressed, sending Down or Up.
class UIPushButton : public UIButtonBase {
public:
    enum Command { Down = 0, Up = 1 };

    bool HandleInput(const UITouchInner& touch) override;
    void SetRect(const engine::Rect& rect) override { PlaceSprites(rect); }
    void Reset() { m_FingerId = -1; }
    // Sends no event.
    void Set(bool down);
    bool Get() const { return m_State == Pressed; }

protected:
    int m_FingerId = -1;
};
