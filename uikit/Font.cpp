/*
 * Turns a two-line text description into grid metrics and advance widths, then answers where a
 * glyph's cell lies and how wide a text runs. Parse gathers its results in locals and stores them
 * at the end, so a failed call leaves the font as it was. The queries pass through HasGlyph first,
 * which keeps the index into _widths in range. Widths take the scale factor at each call, while
 * glyph rectangles stay in texture pixels.
 */
#include "uikit/Font.hpp"

#include <array>
#include <charconv>

#include "uikit/ResolutionConstant.hpp"

namespace {
// Carriage returns count as space, so lines ending in "\r\n" parse too.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Calls `take` with every token of the line between runs of white space; stops at the first false.
template <class Take>
bool ForEachToken(std::string_view line, Take take) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start && !take(line.substr(start, i - start))) return false;
    }
    return true;
}

template <class T>
bool ParseNumber(std::string_view token, T& out) {
    // from_chars stops at the first character it cannot use; comparing `end` is what rejects a
    // token such as "12px".
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
    return error == std::errc() && end == token.data() + token.size();
}
}  // namespace

bool Font::Parse(std::string_view description) {
    std::size_t firstEnd = description.find('\n');
    std::string_view first = description.substr(0, firstEnd);
    std::string_view second;
    if (firstEnd != std::string_view::npos) {
        second = description.substr(firstEnd + 1);
        second = second.substr(0, second.find('\n'));
    }

    std::array<int, 6> values{};
    std::size_t count = 0;
    bool firstOk = ForEachToken(first, [&](std::string_view token) {
        if (count == values.size()) return true;  // further numbers are not read
        return ParseNumber(token, values[count++]);
    });
    // A cell of no width, or wider than the texture, gives a grid without columns.
    if (!firstOk || count < values.size() || values[2] <= 0 || values[0] / values[2] <= 0) return false;

    // A missing or blank second line still succeeds and leaves a font without glyphs.
    std::vector<float> widths;
    bool secondOk = ForEachToken(second, [&](std::string_view token) {
        float width = 0;
        if (!ParseNumber(token, width)) return false;
        widths.push_back(width);
        return true;
    });
    if (!secondOk) return false;

    _texWidth = values[0];
    _texHeight = values[1];
    _cellWidth = values[2];
    _cellHeight = values[3];
    _cellxOffset = values[4];
    _cellyOffset = values[5];
    _widths = std::move(widths);
    return true;
}

engine::Rect Font::GlyphRect(unsigned char code) const {
    // The width is tested again because SetCellWidth can make it zero after Parse, and the next
    // line divides by it.
    if (!HasGlyph(code) || _cellWidth <= 0) return {};
    int columns = _texWidth / _cellWidth;
    if (columns <= 0) return {};
    // With 16 columns, code 65 is cell 33: column 1, row 2.
    int cell = code - 32;
    int column = cell % columns;
    int row = cell / columns;
    // In float: a description may name cells so large that the product leaves the int range.
    return {static_cast<float>(column) * static_cast<float>(_cellWidth),
            static_cast<float>(row) * static_cast<float>(_cellHeight), static_cast<float>(_cellWidth),
            static_cast<float>(_cellHeight)};
}

float Font::getCharWidth(unsigned char code) const {
    if (!HasGlyph(code)) return 0.0f;
    // An advance of 10 with an x offset of -1 and R at 0.5 gives 4.
    return ResolutionConstant::R * (_widths[code - 32u] + 2.0f * static_cast<float>(_cellxOffset));
}

float Font::GetTextWidth(std::string_view text) const {
    float width = 0;
    for (char c : text)
        width += getCharWidth(static_cast<unsigned char>(c));
    return width;
}

float Font::GetTextWidth(std::string_view text, float CharacterSpacing) const {
    float width = 0;
    bool first = true;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        // Skipped before the spacing is added, so an unknown character between two known ones
        // leaves a single gap. The spacing itself is not scaled by R.
        if (!HasGlyph(code)) continue;
        if (!first) width += CharacterSpacing;
        width += getCharWidth(code);
        first = false;
    }
    return width;
}
