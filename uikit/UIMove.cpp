/*
 * Follows one finger and reports its travel to the parent as steps between positions, not as an
 * offset from the start. Until the threshold is passed the reference point stays where the finger
 * went down, so slow movement adds up; afterwards it follows the finger.
 */
#include "uikit/UIMove.hpp"

#include <cmath>

bool UIMove::HandleInput(const UITouchInner& touch) {
    const engine::Vec2& p = touch.position;
    if (touch.phase == engine::TouchPhase::Began) {
        if (!PtInRect(p)) return false;
        m_FingerId = touch.fingerId;
        m_TouchPosition = p;
        m_Move = false;
        SendEventToParent(Begin, p.x, p.y);
        return false;
    }
    if (touch.fingerId != m_FingerId) return false;
    switch (touch.phase) {
        case engine::TouchPhase::Ended:
            m_FingerId = -1;
            m_TouchPosition = {0, 0};
            m_Move = false;
            SendEventToParent(End, p.x, p.y);
            return false;
        case engine::TouchPhase::Moved: {
            engine::Vec2 d = p - m_TouchPosition;
            if (m_Move) {
                m_TouchPosition = p;
                SendEventToParent(Move, d.x, d.y);
                SendEventToParent(MovePos, p.x, p.y);
            } else if (std::fabs(d.x) > m_MinX || std::fabs(d.y) > m_MinY) {
                // The first step carries the whole travel so far: with MinX 5, moves to 3 and then
                // 6 pixels send nothing, then one Move of 6.
                m_TouchPosition = p;
                m_Move = true;
                SendEventToParent(Move, d.x, d.y);
            }
            return true;
        }
        default:
            return false;
    }
}
