#pragma once
#include "uikit/UIControl.hpp"

// A drag area. A finger that goes down inside sends Begin (x, y); once it has moved more than MinX or MinY
// from where it was last reported, each move sends Move (dx, dy), and every later one also MovePos (x, y);
// lifting sends End (x, y). Begin and End leave the touch to the controls below.
class UIMove : public UIControl {
public:
    enum Command { Begin = 0, Move = 1, End = 2, MovePos = 3 };

    bool HandleInput(const UITouchInner& touch) override;
    float GetMinX() const { return m_MinX; }
    void SetMinX(float minX) { m_MinX = minX; }
    float GetMinY() const { return m_MinY; }
    void SetMinY(float minY) { m_MinY = minY; }

protected:
    int m_FingerId = -1;
    engine::Vec2 m_TouchPosition{0, 0};
    bool m_Move = false;
    float m_MinX = 0;
    float m_MinY = 0;
};
