#pragma once
#include <string>

#include "engine/Color.hpp"
#include "uikit/UISelectButton.hpp"
#include "uikit/UIText.hpp"

// A select button with a centred label clipped to it; the label keeps its colour in every state.
class UITextSelectButton : public UISelectButton, public UIContainer {
public:
    void Draw() override;
    // The label takes the button's rectangle as it is now.
    void SetText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetText(const std::string& text) { m_Text.SetText(text); }
    UIText& GetLabel() { return m_Text; }

    void DrawSprite(UISprite& sprite) override;
    void SendEvent(UIControl* control, int command, float wparam, float lparam) override;
    void Add(UIControl* /*control*/) override {}

protected:
    UIText m_Text;
};
