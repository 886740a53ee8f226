#pragma once
#include <string>

#include "engine/Color.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

// A picture with a centred label clipped to it.
class UITextImage : public UIImage, public UIContainer {
public:
    void Draw() override;
    // The label takes the image's rectangle as it is now.
    void SetText(const std::string& font, const std::string& text, const engine::Color& color);
    void SetText(const std::string& text) { m_Text.SetText(text); }
    // Also lays the label out again over the image's rectangle.
    void SetTextAlign(UIText::enAlignStyle style);
    UIText& GetLabel() { return m_Text; }

    void DrawSprite(UISprite& sprite) override;
    void SendEvent(UIControl* /*control*/, int /*command*/, float /*wparam*/, float /*lparam*/) override {}
    void Add(UIControl* /*control*/) override {}

protected:
    UIText m_Text;
};
