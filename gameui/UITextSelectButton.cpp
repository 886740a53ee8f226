/*
 * Draws a select button and then its label on top, handing the label's sprites and incoming events
 * to the button's parent.
 */
#include "gameui/UITextSelectButton.hpp"

void UITextSelectButton::Draw() {
    UISelectButton::Draw();
    m_Text.Draw();
}

void UITextSelectButton::SetText(const std::string& font, const std::string& text,
                                 const engine::Color& color) {
    m_Text.Set(font, text, color);
    m_Text.SetAlignStyle(UIText::center);
    m_Text.SetRect(m_Rect);
    // Without this link the label's sprites would not reach DrawSprite below.
    m_Text.SetParent(this);
}

void UITextSelectButton::DrawSprite(UISprite& sprite) {
    if (m_Parent) m_Parent->DrawSprite(sprite);
}

void UITextSelectButton::SendEvent(UIControl* control, int command, float wparam, float lparam) {
    if (m_Parent) m_Parent->SendEvent(control, command, wparam, lparam);
}
