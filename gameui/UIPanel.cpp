/*
 * Draws child controls from first to last and offers touches from last to first, so the child on
 * top is asked first and the first to accept a touch ends the search.
 */
#include "gameui/UIPanel.hpp"

UIPanel::UIPanel() {
    m_Visible = false;
    m_Enable = false;
}

void UIPanel::Draw() {
    if (!m_Visible) return;
    // By index: a child may add controls while it draws.
    for (std::size_t i = 0; i < m_Controls.size(); ++i)
        if (m_Controls[i]->GetVisible()) m_Controls[i]->Draw();
}

bool UIPanel::HandleInput(const UITouchInner& touch) {
    for (std::size_t i = m_Controls.size(); i-- > 0;) {
        // A handler reached from a child may have shortened the list.
        if (i >= m_Controls.size()) continue;
        UIControl* control = m_Controls[i];
        if (control->GetEnable() && control->HandleInput(touch)) return true;
    }
    return false;
}

void UIPanel::DrawSprite(UISprite& sprite) {
    if (m_Parent) m_Parent->DrawSprite(sprite);
}

void UIPanel::SendEvent(UIControl* control, int command, float wparam, float lparam) {
    if (m_UIHandler)
        m_UIHandler->HandleEvent(control, command, wparam, lparam);
    else if (m_Parent)
        m_Parent->SendEvent(this, command, wparam, lparam);
}

void UIPanel::Add(UIControl* control) {
    if (!control) return;
    m_Controls.push_back(control);
    // The child's sprites and events climb back through this link.
    control->SetParent(this);
}

void UIPanel::Hide() {
    // Draw tests only the visible flag and a parent panel's touch pass only the enabled one, so
    // both change together.
    m_Visible = false;
    m_Enable = false;
}

void UIPanel::Show() {
    m_Visible = true;
    m_Enable = true;
}
