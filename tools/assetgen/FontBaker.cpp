/*
 * Rasterises one font face with FreeType into a grid picture and describes that grid as text.
 * BakeFont goes over the same codes twice: the first pass finds the cell width, which settles the
 * columns, rows and picture height, and the second draws each glyph and records its advance.
 * Description reads the picture, so it needs a font that BakeFont has filled.
 */
#include "FontBaker.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

// Doubles from 1 until the value fits: 160 gives 256, 256 stays 256, and zero or less gives 1.
int NextPowerOfTwo(int value) {
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}
}  // namespace

std::string BakedFont::Description() const {
    std::string text =
        fmt::format("{} {} {} {} 0 0\n", picture->width(), picture->height(), cellWidth, cellHeight);
    for (std::size_t i = 0; i < advances.size(); ++i)
        text += fmt::format("{}{}", i ? " " : "", advances[i]);
    text += "\n";
    return text;
}

std::unique_ptr<BakedFont> BakeFont(const FontRecipe& recipe) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return nullptr;
    }
    FT_Face face = nullptr;
    // The size is set only once the face has opened, so after a failure the face may be null or
    // open; hence the test before it is released.
    if (FT_New_Face(library, recipe.file.c_str(), 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, recipe.pixelSize)) {
        std::fprintf(stderr, "assetgen: cannot read the font %s\n", recipe.file.c_str());
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }

    // The cell: the face's ascent and descent high, and wide enough for every glyph's advance and ink.
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // FreeType measures in 64ths of a pixel, and adding 63 before the shift rounds up: 300 becomes
    // 363 >> 6 = 5. The descender is negative below the baseline, hence the sign.
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    int cellWidth = 1;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot glyph = face->glyph;
        // A negative left bearing counts as 0 here because the drawing pass also moves such a
        // glyph to column 0.
        cellWidth = std::max({cellWidth, static_cast<int>((glyph->advance.x + 63) >> 6),
                              std::max(0, glyph->bitmap_left) + static_cast<int>(glyph->bitmap.width)});
    }

    auto font = std::make_unique<BakedFont>();
    font->name = recipe.name;
    font->cellWidth = cellWidth;
    font->cellHeight = ascent + descent;
    int glyphCount = kLastCode - kFirstCode + 1;
    // The texture must be at least one cell wide, as the next line divides by the columns. With a
    // width of 512 and cells of 20 there are 25 columns, and 95 glyphs take (95 + 24) / 25 = 4
    // rows.
    int columns = recipe.textureWidth / font->cellWidth;
    int rows = (glyphCount + columns - 1) / columns;
    font->picture = std::make_unique<RgbaImage>(recipe.textureWidth, NextPowerOfTwo(rows * font->cellHeight));

    const int baseline = ascent;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        int cell = code - kFirstCode;
        int cellX = (cell % columns) * font->cellWidth;
        int cellY = (cell / columns) * font->cellHeight;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) {
            // The zero holds the place of the failed glyph, so later advances still match their
            // codes.
            font->advances.push_back(0);
            continue;
        }
        FT_GlyphSlot glyph = face->glyph;
        // Whole pixels, so that glyphs laid out at the advances fall on the pixel grid as they were drawn.
        const int trim = code >= '0' && code <= '9' ? recipe.figureTrim : 0;
        font->advances.push_back(static_cast<float>(((glyph->advance.x + 32) >> 6) - trim));
        const FT_Bitmap& bitmap = glyph->bitmap;
        int left = std::max(0, glyph->bitmap_left);
        // bitmap_top counts up from the baseline while rows count down: baseline 30 and top 22
        // start the ink at row 8.
        int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                int px = left + static_cast<int>(column);
                int py = top + static_cast<int>(row);
                // Each glyph stays inside its own cell.
                if (px < 0 || py < 0 || px >= font->cellWidth || py >= font->cellHeight) continue;
                std::uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                font->picture->Set(cellX + px, cellY + py, {255, 255, 255, coverage});
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return font;
}
