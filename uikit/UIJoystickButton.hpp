#pragma once
#include "uikit/UIButtonBase.hpp"

// A virtual stick: a finger that goes down on it holds it until it lifts, anywhere on the screen, and each
// move reports the thumb's direction (radians, [0, 2π)) and distance from the centre (pixels), clamped
// to the optional limits. The three state sprites are the thumb.
class UIJoystickButton : public UIButtonBase {
public:
    enum Command { Down = 0, Move = 1, Up = 2 };

    bool HandleInput(const UITouchInner& touch) override;

    const engine::Rect& GetRect() const { return m_Rect; }
    // Also centres the stick on the rectangle and puts the thumb back in place.
    void SetRect(const engine::Rect& rect) override;
    float GetDirection() const { return m_Direction; }
    void SetDirection(float direction);
    float GetDistance() const { return m_Distance; }
    void SetDistance(float distance);
    // Negative: no limit. Applied at the next move.
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance) { m_MinDistance = distance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance) { m_MaxDistance = distance; }
    const engine::Vec2& GetCenter() const { return m_Center; }

protected:
    void UpdateThumb();

    int m_FingerId = -1;
    engine::Vec2 m_Center{0, 0};
    float m_Direction = 0;
    float m_Distance = 0;
    float m_MinDistance = -1;
    float m_MaxDistance = -1;
};
