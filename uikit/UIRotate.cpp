/*
 * Turns the path of one finger into signed angle steps about the rectangle's centre. A touch
 * stores its start angle, later moves are compared with the stored angle, and once the threshold
 * is passed that angle is renewed at each step. The steps therefore add up to the whole turn.
 */
#include "uikit/UIRotate.hpp"

#include <cmath>

#include "uikit/UIAngle.hpp"

void UIRotate::SetRect(const engine::Rect& rect) {
    m_Rect = rect;
    m_Center = rect.center();
}

bool UIRotate::HandleInput(const UITouchInner& touch) {
    if (touch.phase == engine::TouchPhase::Began) {
        if (PtInRect(touch.position)) {
            m_FingerId = touch.fingerId;
            m_TouchDirection = UIAngle::Of(m_Center, touch.position);
            m_Rotate = false;
        }
        return false;
    }
    if (touch.fingerId != m_FingerId || !PtInRect(touch.position)) return false;
    if (touch.phase == engine::TouchPhase::Ended) {
        // Read before the reset below, because it decides whether End is sent and the touch
        // consumed.
        bool wasRotating = m_Rotate;
        m_FingerId = -1;
        m_TouchDirection = 0;
        m_Rotate = false;
        if (!wasRotating) return false;
        SendEventToParent(End);
        return true;
    }
    if (touch.phase != engine::TouchPhase::Moved) return false;

    float angle = UIAngle::Of(m_Center, touch.position);
    float delta = angle - m_TouchDirection;
    // Takes the short way across the 0/2π seam: from 6.2 to 0.1 the raw difference is -6.1, which
    // becomes about 0.18.
    if (delta < 0.0f) delta += UIAngle::TwoPi;
    if (delta > UIAngle::Pi) delta -= UIAngle::TwoPi;
    if (m_Rotate) {
        m_TouchDirection = angle;
        SendEventToParent(Rotate, delta, 0);
        return true;
    }
    // Below the threshold the start angle stays, so small steps add up.
    if (std::fabs(delta) > m_MinRotate) {
        m_Rotate = true;
        m_TouchDirection = angle;
        SendEventToParent(Begin);
        SendEventToParent(Rotate, delta, 0);
        return true;
    }
    return false;
}
