/*
 * Holds the hit test, clip and event sending that controls share; a clip rectangle limits touches
 * only while m_Clip is set.
 */
#include "uikit/UIControl.hpp"

bool UIControl::PtInRect(const engine::Vec2& point) const {
    if (!m_Rect.Contains(point)) return false;
    return !m_Clip || m_ClipRect.Contains(point);
}

void UIControl::SetClip(const engine::Rect& rect) {
    m_Clip = true;
    m_ClipRect = rect;
}

void UIControl::SendEventToParent(int command, float wparam, float lparam) {
    if (m_Parent) m_Parent->SendEvent(this, command, wparam, lparam);
}
