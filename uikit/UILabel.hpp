#pragma once
#include <string>
#include <string_view>

#include "engine/Color.hpp"
#include "uikit/UIControlVisible.hpp"

class UIFontInfo;

// One line or more of text in a proportional font (UIFontInfo), one quad per glyph, without wrapping: the
// first line sits on the bottom edge of the rectangle and each CR or LF starts a line one font height
// plus the line spacing higher. Nothing is drawn from the first glyph that does not fit the width, or the
// first line that does not fit the height, on. Every setter but SetColor rebuilds the glyphs at once.
class UILabel : public UIControlVisible {
public:
    void Draw() override;

    // Not owned; must outlive the label's use of it.
    void SetFont(const UIFontInfo* font);
    const UIFontInfo* GetFont() const { return m_Font; }
    // UTF-8.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }
    // Recolours the glyphs without rebuilding them.
    void SetColor(const engine::Color& color);
    const engine::Color& GetColor() const { return m_Color; }
    // Extra pixels after each glyph, and between lines.
    void SetCharacterSpacing(float value);
    float GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetLineSpacing(float value);
    float GetLineSpacing() const { return m_LineSpacing; }
    const engine::Rect& GetRect() const { return m_Rect; }
    void SetRect(const engine::Rect& rect) override;
    // The font's width of the text; 0 without a font.
    int GetTextWidth(std::string_view text) const;

private:
    void UpdateGlyphs();

    const UIFontInfo* m_Font = nullptr;
    engine::Color m_Color = engine::Color::White();
    float m_CharacterSpacing = 0;
    float m_LineSpacing = 0;
    std::string m_Text;
};
