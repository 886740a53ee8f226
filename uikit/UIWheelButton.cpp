/*
 * Keeps hold of the finger that went down on the dial and, at each move, points the sprites at it
 * before telling the parent the new angle.
 */
#include "uikit/UIWheelButton.hpp"

#include "uikit/UIAngle.hpp"

void UIWheelButton::SetRect(const engine::Rect& rect) {
    PlaceSprites(rect);
    m_Center = rect.center();
}

void UIWheelButton::SetDirection(float direction) {
    m_Direction = direction;
    SetRotate(direction);
}

bool UIWheelButton::HandleInput(const UITouchInner& touch) {
    if (touch.phase == engine::TouchPhase::Began) return CaptureFinger(touch, m_FingerId, Down);
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == engine::TouchPhase::Ended) {
        // The dial keeps its angle.
        ReleaseFinger(m_FingerId, Up);
    } else if (touch.phase == engine::TouchPhase::Moved) {
        // The angle is absolute, so the first move swings the dial to the finger wherever it was
        // grabbed.
        SetDirection(UIAngle::Of(m_Center, touch.position));
        SendEventToParent(Rotate, m_Direction, 0);
    }
    return true;
}
