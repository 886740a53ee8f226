/*
 * Keeps the last known positions of two fingers in two slots and reports how the distance between
 * them changes. A finger going down fills the slot at m_FingerIndex, and once both are filled the
 * pinch begins. Lifting either finger frees its slot and ends the pinch.
 */
#include "uikit/UIZoom.hpp"

#include <cmath>

float UIZoom::FingerDistance() const {
    engine::Vec2 d = m_TouchInfo[0].TouchPosition - m_TouchInfo[1].TouchPosition;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool UIZoom::HandleInput(const UITouchInner& touch) {
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            if (!PtInRect(touch.position)) return false;
            TouchInfo& slot = m_TouchInfo[static_cast<std::size_t>(m_FingerIndex)];
            slot.FingerId = touch.fingerId;
            slot.TouchPosition = touch.position;
            m_FingerIndex = 1 - m_FingerIndex;
            if (BothHeld()) {
                // Measured before Begin goes out, so the first Zoom is relative to this distance.
                m_Distance = FingerDistance();
                m_Zoom = true;
                SendEventToParent(Begin);
            }
            return false;
        }
        case engine::TouchPhase::Moved: {
            if (!BothHeld() || !PtInRect(touch.position)) return false;
            TouchInfo* slot = nullptr;
            for (TouchInfo& info : m_TouchInfo)
                if (!slot && info.FingerId == touch.fingerId) slot = &info;
            if (!slot) return false;
            slot->TouchPosition = touch.position;
            float distance = FingerDistance();
            // The change since the last report, not since Begin: distances of 100, 130 and 120
            // send 30, then -10.
            SendEventToParent(Zoom, distance - m_Distance, 0);
            m_Distance = distance;
            return true;
        }
        case engine::TouchPhase::Ended: {
            bool ended = false;
            for (int i = 0; i < 2; ++i) {
                TouchInfo& info = m_TouchInfo[static_cast<std::size_t>(i)];
                if (info.FingerId != touch.fingerId) continue;
                info.FingerId = -1;
                // The freed slot is filled next, so the finger still down keeps its own and a new
                // finger can start another pinch.
                m_FingerIndex = i;
                if (m_Zoom) {
                    m_Zoom = false;
                    SendEventToParent(End);
                    ended = true;
                }
            }
            return ended;
        }
        default:
            return false;
    }
}
