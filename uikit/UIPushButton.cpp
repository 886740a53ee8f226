/*
 * Claims a finger that goes down inside until it lifts, and flips the state only if it lifts
 * inside.
 */
#include "uikit/UIPushButton.hpp"

bool UIPushButton::HandleInput(const UITouchInner& touch) {
    if (touch.phase == engine::TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_FingerId = touch.fingerId;
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase != engine::TouchPhase::Ended) return true;
    m_FingerId = -1;
    if (!PtInRect(touch.position)) return true;
    if (m_State == Pressed) {
        m_State = Normal;
        SendEventToParent(Up);
    } else if (m_State == Normal) {
        m_State = Pressed;
        SendEventToParent(Down);
    }
    return true;
}

void UIPushButton::Set(bool down) {
    // Forgetting the finger makes its later lift fail the id test, so a tap in progress cannot
    // flip the state just set.
    m_FingerId = -1;
    m_State = down ? Pressed : Normal;
}
