#pragma once
#include <cairo.h>

#include <string_view>

#include "OutlineFont.hpp"

struct ArtFonts {
    const OutlineFont& bold;
    const OutlineFont& regular;
};

// One atlas cell being painted: the cairo context is clipped to the cell and set up so that (0, 0) is
// the cell's top-left corner and (w, h) its bottom-right, in pixels of the full-size atlas, whatever the
// size of the atlas drawn.
struct CellArt {
    cairo_t* cr;
    std::string_view atlas;
    std::string_view name;
    double w;
    double h;
    const ArtFonts& fonts;

    // The number the name ends with ("Weapon12" gives 12, "Weapon 3" gives 3), or -1.
    int Index() const;
    bool NameEndsWith(std::string_view tail) const;
};

using CellPainter = void (*)(const CellArt&);

// The painter of a cell by the names of its atlas and the cell. Cells it does not know get a bevelled
// plate in a colour of their own with their name on it, so that a new table still draws.
CellPainter FindCellPainter(std::string_view atlas, std::string_view cell);
void PaintUnknownCell(const CellArt& art);
