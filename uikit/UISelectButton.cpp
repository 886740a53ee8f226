/*
 * Claims a finger from touch down to lift and selects the button if it lifts inside.
 */
#include "uikit/UISelectButton.hpp"

bool UISelectButton::HandleInput(const UITouchInner& touch) {
    if (touch.phase == engine::TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_FingerId = touch.fingerId;
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase != engine::TouchPhase::Ended) return true;
    m_FingerId = -1;
    if (PtInRect(touch.position) && m_State == Normal) {
        m_State = Pressed;
        SendEventToParent(Select);
    }
    return true;
}

void UISelectButton::Set(bool select) {
    // Drops a tap in progress, so its lift cannot select the button again after Set(false).
    m_FingerId = -1;
    m_State = select ? Pressed : Normal;
}
