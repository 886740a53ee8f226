/*
 * Builds a modal panel from a full-screen blocker, a background, a text and the parts of its mode,
 * and turns their events into Yes or No calls on an optional handler. The mode given to the
 * constructor fixes which parts exist; setters for absent parts do nothing. Positions are offsets
 * from the background, so SetBackgroundTexture comes before the offset setters.
 */
#include "gameui/UIDialog.hpp"

#include "engine/Platform.hpp"
#include "gameui/UIDialogEventHandler.hpp"

namespace {
engine::Rect AddRect(const engine::Rect& a, const engine::Rect& b) {
    // Width and height are added too, so negative values shrink the area: a width of 574 with -100
    // gives 474.
    return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height};
}
}  // namespace

UIDialog::UIDialog(DialogMode mode) : m_Mode(mode) {
    m_Block.SetRect(
        {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    // The blocker first, so that it takes only what no other part of the dialog takes.
    Add(&m_Block);
    Add(&m_BackgroundImg);
    Add(&m_Text);
    // The parts of the other mode stay null for the dialog's whole life, which is why the methods
    // below test the pointers or the mode.
    if (mode == TAP_TO_DISMISS) {
        m_TipText = std::make_unique<UIText>();
        Add(m_TipText.get());
    } else {
        m_YesButton = std::make_unique<UITextButton>();
        m_NoButton = std::make_unique<UITextButton>();
        m_CloseButton = std::make_unique<UIClickButton>();
        Add(m_YesButton.get());
        Add(m_NoButton.get());
        Add(m_CloseButton.get());
    }
    // Makes the dialog the handler of its own controls, so their events arrive in HandleEvent.
    SetUIHandler(this);
}

void UIDialog::Draw() {
    UIPanel::Draw();
    if (m_Mode != YES_OR_NO) return;
    // Drawn after the panel, so that both buttons lie over the background and the text.
    m_YesButton->Draw();
    m_NoButton->Draw();
}

// The command is not looked at: an event from a button counts as its press, whatever its kind. An
// event from the blocker matches no branch and ends here.
void UIDialog::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    if (!control) return;
    if (m_YesButton && control == m_YesButton.get()) {
        // The dialog stays open after a button; closing it is left to the handler. Only the tap to
        // dismiss hides it here.
        if (m_EventHandler) m_EventHandler->Yes();
    } else if ((m_NoButton && control == m_NoButton.get()) ||
               (m_CloseButton && control == m_CloseButton.get())) {
        if (m_EventHandler) m_EventHandler->No();
    } else if (control == &m_BackgroundImg && m_Mode == TAP_TO_DISMISS) {
        // Hides before the handler runs, so a handler that shows the dialog again is not undone.
        Hide();
        if (m_EventHandler) m_EventHandler->Yes();
    }
}

void UIDialog::SetBackgroundTexture(engine::Material* material, const engine::Rect& textRect,
                                    const engine::Rect& posRect) {
    m_BackgroundImg.SetTexture(material, textRect);
    m_BackgroundImg.SetRect(posRect);
    // Texts cover the whole background until an offset narrows them. Calling this again discards
    // their offsets, and the buttons keep their old places.
    m_Text.SetRect(posRect);
    if (m_TipText) m_TipText->SetRect(posRect);
}

void UIDialog::SetTextAreaOffset(const engine::Rect& rect) {
    // Starts from the background, not from the text's present rectangle, so repeated calls do not
    // add up.
    m_Text.SetRect(AddRect(m_BackgroundImg.GetRect(), rect));
}

void UIDialog::SetTipTextOffset(const engine::Rect& rect) {
    if (m_TipText) m_TipText->SetRect(AddRect(m_BackgroundImg.GetRect(), rect));
}

engine::Rect UIDialog::Offset(const engine::Vec2& offset, const engine::Vec2& size) const {
    const engine::Rect& background = m_BackgroundImg.GetRect();
    // Unlike the text offsets, the size is taken as given and only the position follows the
    // background.
    return {background.x + offset.x, background.y + offset.y, size.x, size.y};
}

void UIDialog::SetYesButtonOffset(const engine::Vec2& offset, const engine::Vec2& size) {
    if (m_YesButton) m_YesButton->SetRect(Offset(offset, size));
}

void UIDialog::SetNoButtonOffset(const engine::Vec2& offset, const engine::Vec2& size) {
    if (m_NoButton) m_NoButton->SetRect(Offset(offset, size));
}

void UIDialog::SetCloseButtonOffset(const engine::Vec2& offset, const engine::Vec2& size) {
    if (m_CloseButton) m_CloseButton->SetRect(Offset(offset, size));
}

void UIDialog::SetButtonTexture(engine::Material* material, const engine::Rect& normalRect,
                                const engine::Rect& pressedRect, const engine::Vec2& textureSize) {
    if (m_Mode != YES_OR_NO) return;
    // Both pointers are set in this mode, so the loop needs no null test. The two buttons share
    // one pair of pictures.
    for (UITextButton* button : {m_YesButton.get(), m_NoButton.get()}) {
        button->SetTexture(UIButtonBase::Normal, material, normalRect, textureSize);
        button->SetTexture(UIButtonBase::Pressed, material, pressedRect, textureSize);
    }
}

void UIDialog::SetCloseButtonTexture(engine::Material* material, const engine::Rect& normalRect,
                                     const engine::Rect& pressedRect) {
    if (!m_CloseButton) return;
    m_CloseButton->SetTexture(UIButtonBase::Normal, material, normalRect);
    m_CloseButton->SetTexture(UIButtonBase::Pressed, material, pressedRect);
}

void UIDialog::DisableNoButton() {
    // With the button hidden and disabled, the close button can still answer No.
    if (!m_NoButton) return;
    m_NoButton->SetVisible(false);
    m_NoButton->SetEnable(false);
}

void UIDialog::SetText(const std::string& font, const std::string& text, const engine::Color& color) {
    m_Text.Set(font, text, color);
}

void UIDialog::SetText(const std::string& text) {
    m_Text.SetText(text);
}

void UIDialog::SetTipText(const std::string& font, const std::string& text, const engine::Color& color) {
    if (m_TipText) m_TipText->Set(font, text, color);
}

void UIDialog::SetYesButtonText(const std::string& font, const std::string& text,
                                const engine::Color& color) {
    if (m_YesButton) m_YesButton->SetText(font, text, color);
}

void UIDialog::SetYesButtonText(const std::string& text) {
    if (m_YesButton) m_YesButton->SetText(text);
}

void UIDialog::SetNoButtonText(const std::string& font, const std::string& text, const engine::Color& color) {
    if (m_NoButton) m_NoButton->SetText(font, text, color);
}

void UIDialog::SetNoButtonText(const std::string& text) {
    if (m_NoButton) m_NoButton->SetText(text);
}
