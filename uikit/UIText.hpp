#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"
#include "uikit/UIControlVisible.hpp"

class Font;

// A string laid out in a bitmap font, one glyph sprite per character, from the top of its rectangle down:
// line feeds break lines, greedy word wrap at 0.95 of the width, character and line spacing, alignment and
// clipping. Each setter that changes what is shown rebuilds the glyphs at once. Takes no touches.
class UIText : public UIControlVisible {
public:
    enum enAlignStyle { left = 0, center = 1, right = 2 };

    void Draw() override;

    // The font by name from the font cache.
    void Set(const std::string& font, const std::string& text, const engine::Color& color);
    void SetFont(const std::string& name);
    Font* GetFont() const { return m_Font; }
    // Unlike SetFont(name), does not rebuild.
    void SetFont(Font* font) { m_Font = font; }
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }
    void SetColor(const engine::Color& color);
    const engine::Color& GetColor() const { return m_Color; }
    // Rebuilds, then clips the text and its glyphs to the rectangle.
    void SetRect(const engine::Rect& rect) override;

    // Applied at the next rebuild.
    float GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(float spacing) { m_CharacterSpacing = spacing; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    bool GetAutoLine() const { return m_bIsAutoLine; }
    void SetAutoLine(bool autoLine) { m_bIsAutoLine = autoLine; }
    enAlignStyle GetAlignStyle() const { return m_AlignStyle; }
    void SetAlignStyle(enAlignStyle style) { m_AlignStyle = style; }

    // The rebuild.
    void UpdateText();

private:
    // A laid-out line: a piece of the text and, when wrapped, one space after it.
    struct Line {
        std::string_view text;
        bool trailingSpace;
    };
    void WrapLine(std::string_view source, std::vector<Line>& lines) const;
    // As Font::GetTextWidth with the character spacing.
    float LineWidth(const Line& line) const;

    std::string m_Text;
    Font* m_Font = nullptr;
    float m_LineSpacing = 1;
    float m_CharacterSpacing = 1;
    engine::Color m_Color = engine::Color::Black();
    bool m_bIsAutoLine = true;
    enAlignStyle m_AlignStyle = left;
};
