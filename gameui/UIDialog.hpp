#pragma once
#include <memory>
#include <string>

#include "engine/Color.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "uikit/UIBlock.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

class UIDialogEventHandler;

// A modal dialog: a picture with a message over a blocker that covers the whole screen. A tap-to-dismiss
// dialog hides itself and answers Yes when its picture is tapped; a yes-or-no dialog answers through its
// Yes, No and close buttons and stays shown until its handler hides it. Parts are placed relative to the
// background's rectangle as it is at the time of the call, so the background is set first. The setters of
// the other mode's parts do nothing.
class UIDialog : public UIPanel, public UIHandler {
public:
    enum DialogMode { TAP_TO_DISMISS = 0, YES_OR_NO = 1 };

    explicit UIDialog(DialogMode mode);

    // As a panel, then the Yes and No buttons once more, on top of everything, whatever their visibility.
    void Draw() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    void SetDialogEventHandler(UIDialogEventHandler* handler) { m_EventHandler = handler; }
    // The background shows `textRect` at its own size over `posRect`; the texts take `posRect` too.
    void SetBackgroundTexture(engine::Material* material, const engine::Rect& textRect,
                              const engine::Rect& posRect);
    // The background rectangle plus `rect`, field by field.
    void SetTextAreaOffset(const engine::Rect& rect);
    void SetTipTextOffset(const engine::Rect& rect);
    // The button's rectangle: the background's corner plus `offset`, of size `size`.
    void SetYesButtonOffset(const engine::Vec2& offset, const engine::Vec2& size);
    void SetNoButtonOffset(const engine::Vec2& offset, const engine::Vec2& size);
    void SetCloseButtonOffset(const engine::Vec2& offset, const engine::Vec2& size);
    // The Normal and Pressed pictures of the Yes and No buttons, all at `textureSize`.
    void SetButtonTexture(engine::Material* material, const engine::Rect& normalRect,
                          const engine::Rect& pressedRect, const engine::Vec2& textureSize);
    void SetCloseButtonTexture(engine::Material* material, const engine::Rect& normalRect,
                               const engine::Rect& pressedRect);
    void DisableNoButton();
    void SetText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetText(const std::string& text);
    void SetTipText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetYesButtonText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetYesButtonText(const std::string& text);
    void SetNoButtonText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetNoButtonText(const std::string& text);

    DialogMode GetMode() const { return m_Mode; }
    UIImage& GetBackground() { return m_BackgroundImg; }
    UIText& GetMessage() { return m_Text; }
    // Null in the other mode.
    UIText* GetTipText() { return m_TipText.get(); }
    UITextButton* GetYesButton() { return m_YesButton.get(); }
    UITextButton* GetNoButton() { return m_NoButton.get(); }
    UIClickButton* GetCloseButton() { return m_CloseButton.get(); }
    UIBlock& GetBlock() { return m_Block; }

protected:
    engine::Rect Offset(const engine::Vec2& offset, const engine::Vec2& size) const;

    DialogMode m_Mode;
    UIImage m_BackgroundImg;
    UIText m_Text;
    std::unique_ptr<UIText> m_TipText;
    std::unique_ptr<UITextButton> m_YesButton;
    std::unique_ptr<UITextButton> m_NoButton;
    std::unique_ptr<UIClickButton> m_CloseButton;
    UIDialogEventHandler* m_EventHandler = nullptr;
    UIBlock m_Block;
};
