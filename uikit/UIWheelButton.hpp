#pragma once
#include "uikit/UIButtonBase.hpp"

// A dial: a finger that goes down on it turns it until it lifts, anywhere on the screen; each move turns
// the sprites to the finger's angle about the centre (radians, [0, 2π)) and reports it.
class UIWheelButton : public UIButtonBase {
public:
    enum Command { Down = 0, Rotate = 1, Up = 2 };

    bool HandleInput(const UITouchInner& touch) override;

    const engine::Rect& GetRect() const { return m_Rect; }
    // Also places the three sprites at the rectangle's centre.
    void SetRect(const engine::Rect& rect) override;
    float GetDirection() const { return m_Direction; }
    // Turns the three sprites too.
    void SetDirection(float direction);
    const engine::Vec2& GetCenter() const { return m_Center; }

protected:
    int m_FingerId = -1;
    engine::Vec2 m_Center{0, 0};
    float m_Direction = 0;
};
