/*
 * Turns the finger held in m_FingerId into a direction and distance from m_Center, and keeps the
 * sprites at that offset. Setters and touches both store their values first and then call
 * UpdateThumb, which derives the position from them.
 */
#include "uikit/UIJoystickButton.hpp"

#include <cmath>

#include "uikit/UIAngle.hpp"

void UIJoystickButton::SetRect(const engine::Rect& rect) {
    m_Rect = rect;
    m_Center = rect.center();
    UpdateThumb();
}

void UIJoystickButton::SetDirection(float direction) {
    m_Direction = direction;
    UpdateThumb();
}

void UIJoystickButton::SetDistance(float distance) {
    m_Distance = distance;
    UpdateThumb();
}

void UIJoystickButton::UpdateThumb() {
    engine::Vec2 position = m_Center;
    if (m_Distance != 0.0f)
        position += m_Distance * engine::Vec2{std::cos(m_Direction), std::sin(m_Direction)};
    for (UISprite& sprite : m_Sprite)
        sprite.SetPosition(position);
}

bool UIJoystickButton::HandleInput(const UITouchInner& touch) {
    if (touch.phase == engine::TouchPhase::Began) return CaptureFinger(touch, m_FingerId, Down);
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == engine::TouchPhase::Ended) {
        // Only the distance is cleared: the thumb returns to the centre while m_Direction keeps
        // the last angle.
        m_Distance = 0;
        UpdateThumb();
        ReleaseFinger(m_FingerId, Up);
    } else if (touch.phase == engine::TouchPhase::Moved) {
        // The stick follows its finger outside the rectangle too.
        engine::Vec2 d = touch.position - m_Center;
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // With limits 10 and 50, a distance of 3 becomes 10 and 80 becomes 50. The maximum is
        // applied last, so it wins if the two conflict.
        if (m_MinDistance >= 0.0f && distance < m_MinDistance) distance = m_MinDistance;
        if (m_MaxDistance >= 0.0f && distance > m_MaxDistance) distance = m_MaxDistance;
        m_Distance = distance;
        m_Direction = UIAngle::Of(m_Center, touch.position);
        UpdateThumb();
        SendEventToParent(Move, m_Direction, m_Distance);
    }
    return true;
}
