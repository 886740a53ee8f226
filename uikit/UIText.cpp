/*
 * Splits a string into lines and places one sprite for each character the font has a glyph for.
 * UpdateText does the whole layout: it cuts the text at line feeds, passes each piece through
 * WrapLine if wrapping is on, measures with LineWidth if the text is not left aligned, then fills
 * the sprite list that Draw hands to the parent. The sprites are thrown away and made anew at each
 * rebuild.
 */
#include "uikit/UIText.hpp"

#include "uikit/Font.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/mgrFont.hpp"

void UIText::Draw() {
    if (!m_Parent) return;
    for (UISprite& glyph : m_Sprite)
        m_Parent->DrawSprite(glyph);
}

void UIText::Set(const std::string& font, const std::string& text, const engine::Color& color) {
    m_Font = mgrFont::Instance().getFont(font);
    m_Text = text;
    m_Color = color;
    UpdateText();
}

void UIText::SetFont(const std::string& name) {
    m_Font = mgrFont::Instance().getFont(name);
    UpdateText();
}

void UIText::SetText(const std::string& text) {
    m_Text = text;
    UpdateText();
}

void UIText::SetColor(const engine::Color& color) {
    m_Color = color;
    UpdateText();
}

void UIText::SetRect(const engine::Rect& rect) {
    m_Rect = rect;
    // The rebuild still gives the glyphs the earlier clip, if there was one; the call after it
    // replaces that clip.
    UpdateText();
    UIControlVisible::SetClip(rect);
}

// Needs a font, which UpdateText makes sure of. An empty source still yields one line, so a blank
// line in the text keeps its height.
void UIText::WrapLine(std::string_view source, std::vector<Line>& lines) const {
    const float limit = 0.95f * m_Rect.width;
    const float spaceAdvance = m_Font->getCharWidth(' ');
    // The current line is the piece of the source from curBegin to curEnd, plus one space; words are
    // separated by single spaces, so joining words is widening the piece.
    bool haveCur = false;
    std::size_t curBegin = 0, curEnd = 0;
    float b = 0;
    std::size_t wordBegin = 0;
    while (true) {
        std::size_t wordEnd = source.find(' ', wordBegin);
        if (wordEnd == std::string_view::npos) wordEnd = source.size();
        float d = m_Font->GetTextWidth(source.substr(wordBegin, wordEnd - wordBegin), m_CharacterSpacing);
        // b is the width the line would have with this word. With a limit of 95, words 40 wide,
        // spacing 1 and a space of 8, it goes 40, 89, 138: the third word starts a new line and b
        // restarts from that word's 40.
        b += d;
        if (b <= limit) {
            if (!haveCur) curBegin = wordBegin;
            d = b;
        } else {
            if (haveCur) lines.push_back({source.substr(curBegin, curEnd - curBegin), true});
            // A word wider than the limit also lands here and gets a line of its own; words are
            // never split.
            curBegin = wordBegin;
        }
        curEnd = wordEnd;
        haveCur = true;
        b = d + m_CharacterSpacing + spaceAdvance;
        if (wordEnd == source.size()) break;
        wordBegin = wordEnd + 1;
    }
    if (haveCur) lines.push_back({source.substr(curBegin, curEnd - curBegin), true});
}

float UIText::LineWidth(const Line& line) const {
    float width = 0;
    bool first = true;
    auto add = [&](unsigned char code) {
        if (!m_Font->HasGlyph(code)) return;
        // Spacing goes between glyphs, not after the last one. Characters without a glyph add
        // neither width nor spacing, just as they are skipped when placed.
        if (!first) width += m_CharacterSpacing;
        width += m_Font->getCharWidth(code);
        first = false;
    };
    for (char c : line.text)
        add(static_cast<unsigned char>(c));
    if (line.trailingSpace) add(' ');
    return width;
}

void UIText::UpdateText() {
    // Cleared before the test below, so an empty text or a missing font shows nothing instead of
    // the old glyphs.
    m_Sprite.clear();
    if (!m_Font || m_Text.empty()) return;

    const float R = ResolutionConstant::R;
    // The spacing is scaled here and once more with the cell height below.
    const float ls = m_LineSpacing * R;

    // The lines are views into m_Text, so the text must not change before the glyphs are placed.
    std::vector<Line> lines;
    std::string_view text = m_Text;
    std::size_t lineBegin = 0;
    while (true) {
        std::size_t lineEnd = text.find('\n', lineBegin);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view source = text.substr(lineBegin, lineEnd - lineBegin);
        if (m_bIsAutoLine)
            WrapLine(source, lines);
        else
            lines.push_back({source, false});
        if (lineEnd == text.size()) break;
        lineBegin = lineEnd + 1;
    }

    const float cellWidth = static_cast<float>(m_Font->GetCellWidth());
    const float cellHeight = static_cast<float>(m_Font->GetCellHeight());
    const engine::Vec2 glyphSize{R * cellWidth, R * cellHeight};
    const float halfCell = R * static_cast<float>(m_Font->GetCellWidth() / 2);
    const float W = m_Rect.width;
    const float H = m_Rect.height;
    std::size_t glyphCount = 0;
    for (const Line& line : lines)
        glyphCount += line.text.size() + (line.trailingSpace ? 1 : 0);
    // An upper limit, as characters without a glyph make no sprite.
    m_Sprite.reserve(glyphCount);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        engine::Vec2 shift{0, 0};
        if (m_AlignStyle != left) {
            // The trailing space of a wrapped line counts.
            float lw = LineWidth(line);
            if (m_AlignStyle == center)
                shift = {(W - lw) * 0.5f, -(H - R * cellHeight - 0.1f * H) * 0.5f};
            else
                shift = {W - lw, 0};
        }
        // The middle of the line's cell, counted down from the top edge. With R 1, H 100, cell
        // height 20 and line spacing 2, the first line sits 88 above the rectangle's y and the
        // next at 66.
        const float y =
            m_Rect.y + H - (ls + cellHeight) * static_cast<float>(i + 1) * R + R * cellHeight * 0.5f;
        float sum = 0;
        auto place = [&](unsigned char code) {
            if (!m_Font->HasGlyph(code)) return;
            UISprite& glyph = m_Sprite.emplace_back();
            glyph.SetMaterial(m_Font->getTexture());
            glyph.SetTextureRect(m_Font->GlyphRect(code));
            // The quad is a whole cell, while the pen below advances by the character's own width,
            // so neighbouring quads can overlap.
            glyph.SetSize(glyphSize);
            glyph.SetColor(m_Color);
            if (m_Clip) glyph.SetClip(m_ClipRect);
            glyph.SetPosition(engine::Vec2{m_Rect.x + sum + halfCell, y} + shift);
            sum += m_Font->getCharWidth(code) + m_CharacterSpacing;
        };
        for (char c : line.text)
            place(static_cast<unsigned char>(c));
        if (line.trailingSpace) place(' ');
    }
}
