/*
 * Draws one sprite through the parent and turns a finger's Began and later Ended into a Click,
 * with m_TouchFingerId carrying the finger from one call to the next.
 */
#include "uikit/UIImage.hpp"

UIImage::UIImage() {
    CreateSprite(1);
}

void UIImage::Draw() {
    if (!m_Parent) return;
    if (UISprite* sprite = GetSprite(0)) m_Parent->DrawSprite(*sprite);
}

bool UIImage::HandleInput(const UITouchInner& touch) {
    // Recorded without a rectangle test, so a second finger replaces the first, whose lift then no
    // longer clicks.
    if (touch.phase == engine::TouchPhase::Began) {
        m_TouchFingerId = touch.fingerId;
        return false;
    }
    if (touch.phase == engine::TouchPhase::Ended && touch.fingerId == m_TouchFingerId &&
        PtInRect(touch.position)) {
        SendEventToParent(Click);
        m_TouchFingerId = -1;
        return true;
    }
    return false;
}

void UIImage::SetTexture(engine::Material* material, const engine::Rect& textureRect) {
    SetSpriteTexture(0, material, textureRect);
}

void UIImage::SetTexture(engine::Material* material, const engine::Rect& textureRect,
                         const engine::Vec2& size) {
    SetSpriteTexture(0, material, textureRect, size);
}
