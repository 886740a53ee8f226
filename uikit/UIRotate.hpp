#pragma once
#include "uikit/UIControl.hpp"

// A one-finger turning area; draws nothing. A finger that goes down inside is followed while it stays
// inside: once its turn about the centre since the touch began passes MinRotate (radians) it sends Begin,
// then Rotate with each step's turn in (−π, π], and End when it lifts inside. It never keeps a Began from
// the controls below. A finger that lifts outside sends no End.
class UIRotate : public UIControl {
public:
    enum Command { Begin = 0, Rotate = 1, End = 2 };

    bool HandleInput(const UITouchInner& touch) override;

    const engine::Rect& GetRect() const { return m_Rect; }
    // Also centres the turning on the rectangle.
    void SetRect(const engine::Rect& rect) override;
    float GetMinRotate() const { return m_MinRotate; }
    void SetMinRotate(float minRotate) { m_MinRotate = minRotate; }
    bool IsRotating() const { return m_Rotate; }

protected:
    int m_FingerId = -1;
    float m_TouchDirection = 0;
    engine::Vec2 m_Center{0, 0};
    bool m_Rotate = false;
    float m_MinRotate = 0;
};
