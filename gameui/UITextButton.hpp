#pragma once
#include <string>

#include "engine/Color.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIText.hpp"

// A click button with a centred label clipped to the button. The label takes the normal or the pressed
// colour in every draw (both white unless SetTextColor changed them), which rebuilds its glyphs each frame.
class UITextButton : public UIClickButton, public UIContainer {
public:
    static const engine::Color fontColor_orange;
    static const engine::Color fontColor_yellow;

    UITextButton();

    void Draw() override;
    // The label takes the button's rectangle as it is now and does not follow later changes.
    void SetText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetText(const std::string& text) { m_Text.SetText(text); }
    void SetTextColor(const engine::Color& normalColor, const engine::Color& pressedColor);
    UIText& GetLabel() { return m_Text; }

    void DrawSprite(UISprite& sprite) override;
    // Passed on unchanged: the sender stays the control that sent it.
    void SendEvent(UIControl* control, int command, float wparam, float lparam) override;
    void Add(UIControl* /*control*/) override {}

protected:
    UIText m_Text;
    engine::Color m_NormalColor;
    engine::Color m_PressedColor;
};
