/*
 * Lays text out as glyph sprites and keeps them in m_Sprite, so Draw only hands them to the
 * parent. Font, text and rectangle may be set in any order, because each setter runs the layout
 * again and it yields nothing until all three suffice.
 */
#include "uikit/UILabel.hpp"

#include "uikit/TextParse.hpp"
#include "uikit/UIFontInfo.hpp"

void UILabel::Draw() {
    if (!m_Parent) return;
    for (UISprite& glyph : m_Sprite)
        m_Parent->DrawSprite(glyph);
}

void UILabel::SetFont(const UIFontInfo* font) {
    m_Font = font;
    UpdateGlyphs();
}

void UILabel::SetText(const std::string& text) {
    m_Text = text;
    UpdateGlyphs();
}

void UILabel::SetColor(const engine::Color& color) {
    m_Color = color;
    for (UISprite& glyph : m_Sprite)
        glyph.SetColor(color);
}

void UILabel::SetCharacterSpacing(float value) {
    m_CharacterSpacing = value;
    UpdateGlyphs();
}

void UILabel::SetLineSpacing(float value) {
    m_LineSpacing = value;
    UpdateGlyphs();
}

void UILabel::SetRect(const engine::Rect& rect) {
    m_Rect = rect;
    UpdateGlyphs();
}

int UILabel::GetTextWidth(std::string_view text) const {
    return m_Font ? m_Font->GetTextWidth(text) : 0;
}

void UILabel::UpdateGlyphs() {
    m_Sprite.clear();
    if (!m_Font || m_Text.empty()) return;
    const float height = m_Font->GetHeight();
    if (m_Rect.height < height) return;

    float x = 0;
    float lineOffset = 0;
    for (char32_t ch : TextParse::Codes(m_Text)) {
        if (ch == '\r' || ch == '\n') {
            lineOffset += height + m_LineSpacing;
            // With height 20, spacing 4 and a rectangle 50 high, the second line ends at 44 and
            // fits; the third would end at 68 and stops the layout. CR followed by LF advances two
            // lines.
            if (lineOffset + height > m_Rect.height) break;
            x = 0;
            continue;
        }
        const float w = m_Font->GetWidth(ch);
        // Ends the whole text, not just this line: later lines are dropped too.
        if (x + w > m_Rect.width) break;
        UISprite& glyph = m_Sprite.emplace_back();
        glyph.SetSize({w, height});
        glyph.SetMaterial(m_Font->GetMaterial());
        glyph.SetTextureRect(m_Font->GetUVRect(ch));
        glyph.SetColor(m_Color);
        if (m_Clip) glyph.SetClip(m_ClipRect);
        glyph.SetPosition({m_Rect.x + x + w * 0.5f, m_Rect.y + lineOffset + height * 0.5f});
        x += w + m_CharacterSpacing;
    }
}
