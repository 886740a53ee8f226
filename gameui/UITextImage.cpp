/*
 * Draws a picture and then its label on top, the label's sprites going through this control to the
 * picture's parent.
 */
#include "gameui/UITextImage.hpp"

void UITextImage::Draw() {
    UIImage::Draw();
    m_Text.Draw();
}

void UITextImage::SetText(const std::string& font, const std::string& text, const engine::Color& color) {
    m_Text.Set(font, text, color);
    m_Text.SetAlignStyle(UIText::center);
    m_Text.SetRect(m_Rect);
    m_Text.SetParent(this);
}

void UITextImage::SetTextAlign(UIText::enAlignStyle style) {
    m_Text.SetAlignStyle(style);
    // Set again so that the new alignment is applied to the image's current rectangle.
    m_Text.SetRect(m_Rect);
}

void UITextImage::DrawSprite(UISprite& sprite) {
    if (m_Parent) m_Parent->DrawSprite(sprite);
}
