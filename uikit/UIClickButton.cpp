/*
 * Follows one finger from its Began to its Ended and sends Click only if it lifts inside the
 * rectangle. Leaving the rectangle changes the look but does not let the finger go.
 */
#include "uikit/UIClickButton.hpp"

bool UIClickButton::HandleInput(const UITouchInner& touch) {
    if (touch.phase == engine::TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_FingerId = touch.fingerId;
        m_State = Pressed;
        return true;
    }
    // m_FingerId is -1 while nothing is held; touches of other fingers are left to the controls
    // below.
    if (touch.fingerId != m_FingerId) return false;
    bool inside = PtInRect(touch.position);
    switch (touch.phase) {
        case engine::TouchPhase::Ended:
            m_FingerId = -1;
            m_State = Normal;
            if (inside) SendEventToParent(Click);
            return true;
        case engine::TouchPhase::Moved:
            m_State = inside ? Pressed : Normal;
            return true;
        default:
            // Stationary and Canceled keep the finger and the look.
            return true;
    }
}

void UIClickButton::Reset() {
    m_FingerId = -1;
    m_State = Normal;
}
