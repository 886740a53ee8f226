#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RgbaImage.hpp"

// Renders the printable ASCII characters of a TrueType font into a grid of equal cells, glyph code 32 + k
// in cell k, row by row from the top-left, white with the coverage as alpha. A cell is as high as the
// font's ascent and descent and as wide as its widest glyph: the texts lay lines out a cell apart and
// clip to their rectangles, so room a cell does not need is room a text loses.
struct BakedFont {
    std::string name;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<float> advances;  // from code 32
    std::unique_ptr<RgbaImage> picture;

    int columns() const { return picture->width() / cellWidth; }
    // The bitmap font description: the grid on line 1, the advance widths on line 2.
    std::string Description() const;
};

struct FontRecipe {
    std::string name;
    std::string file;
    int pixelSize;  // the em height in pixels of the full-size screen
    int textureWidth;
    // Whole pixels taken off the advance of each figure 0 to 9 (the figures keep one width, so a count
    // does not shift as it changes).
    int figureTrim = 0;
};

// Null, with a message on stderr, when the font file cannot be read.
std::unique_ptr<BakedFont> BakeFont(const FontRecipe& recipe);
