/*
 * Draws a button with a text label over it, and passes the label's sprites and incoming events up
 * to the button's parent.
 */
#include "gameui/UITextButton.hpp"

const engine::Color UITextButton::fontColor_orange{1, 1, 1, 1};
const engine::Color UITextButton::fontColor_yellow{1, 1, 1, 1};

UITextButton::UITextButton() : m_NormalColor(fontColor_orange), m_PressedColor(fontColor_yellow) {}

// Place the button before this call. The colour given here lasts only until Draw puts the normal
// or pressed colour over it.
void UITextButton::SetText(const std::string& font, const std::string& text, const engine::Color& color) {
    m_Text.Set(font, text, color);
    m_Text.SetAlignStyle(UIText::center);
    m_Text.SetRect(m_Rect);
    m_Text.SetParent(this);
}

void UITextButton::SetTextColor(const engine::Color& normalColor, const engine::Color& pressedColor) {
    m_NormalColor = normalColor;
    m_PressedColor = pressedColor;
}

void UITextButton::Draw() {
    UIClickButton::Draw();
    // In a state other than these two the label keeps the colour it had last.
    if (m_State == Normal)
        m_Text.SetColor(m_NormalColor);
    else if (m_State == Pressed)
        m_Text.SetColor(m_PressedColor);
    m_Text.Draw();
}

void UITextButton::DrawSprite(UISprite& sprite) {
    if (m_Parent) m_Parent->DrawSprite(sprite);
}

void UITextButton::SendEvent(UIControl* control, int command, float wparam, float lparam) {
    if (m_Parent) m_Parent->SendEvent(control, command, wparam, lparam);
}
