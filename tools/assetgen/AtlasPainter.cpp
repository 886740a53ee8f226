/*
 * Turns cairo drawing into finished images: whole atlases built cell by cell, and two marks drawn
 * on their own. Each painting function makes a Canvas of the final pixel size, draws through its
 * context and returns ToImage. For atlas cells the drawing itself is done by the function that
 * FindCellPainter picks.
 */
#include "AtlasPainter.hpp"

#include <cmath>

#include "Canvas.hpp"
#include "Paint.hpp"

namespace {
int Pixels(float value, float scale) {
    return static_cast<int>(std::lround(value * scale));
}
}  // namespace

RgbaImage PaintAtlas(const AtlasLayout& layout, float scale, const ArtFonts& fonts) {
    Canvas canvas(Pixels(static_cast<float>(layout.width), scale),
                  Pixels(static_cast<float>(layout.height), scale));
    cairo_t* cr = canvas.cr();
    // A copy, because an empty list gets one cell added that spans the whole layout.
    std::vector<AtlasCell> cells = layout.cells;
    if (cells.empty())
        cells.push_back(
            {"Background", {0, 0, static_cast<float>(layout.width), static_cast<float>(layout.height)}});
    for (const AtlasCell& cell : cells) {
        const int x = Pixels(cell.rect.x, scale), y = Pixels(cell.rect.y, scale);
        const int w = Pixels(cell.rect.width, scale), h = Pixels(cell.rect.height, scale);
        // A cell 0.8 wide at scale 0.5 rounds to 0 pixels. It must be skipped before cairo_save,
        // since a zero factor in cairo_scale puts the context into a lasting error state.
        if (w <= 0 || h <= 0 || cell.rect.width <= 0 || cell.rect.height <= 0) continue;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_translate(cr, x, y);
        // The factor comes from the rounded size, not from `scale`: 25 units at 0.5 become 13
        // pixels and a factor of 0.52, so the art fills its pixels exactly.
        cairo_scale(cr, w / static_cast<double>(cell.rect.width), h / static_cast<double>(cell.rect.height));
        const CellArt art{cr, layout.name, cell.name, cell.rect.width, cell.rect.height, fonts};
        FindCellPainter(layout.name, cell.name)(art);
        cairo_restore(cr);
    }
    return canvas.ToImage();
}

RgbaImage PaintReticle(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, gap = size * 0.12, arm = size * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int pass = 0; pass < 2; ++pass) {
        // A dark edge under a white cross, so that it reads on the sky and on the floor.
        paint::Set(cr, pass == 0 ? paint::Rgb{0, 0, 0, 0.6} : paint::Rgb{1, 1, 1, 0.95});
        // At size 100 the strokes are 10 and 5 wide, leaving 2.5 dark pixels along each side of an
        // arm.
        cairo_set_line_width(cr, pass == 0 ? size * 0.1 : size * 0.05);
        cairo_move_to(cr, c, c - gap);
        cairo_line_to(cr, c, c - arm);
        cairo_move_to(cr, c, c + gap);
        cairo_line_to(cr, c, c + arm);
        cairo_move_to(cr, c - gap, c);
        cairo_line_to(cr, c - arm, c);
        cairo_move_to(cr, c + gap, c);
        cairo_line_to(cr, c + arm, c);
        cairo_stroke(cr);
    }
    paint::Circle(cr, c, c, size * 0.03);
    paint::Set(cr, {1, 0.3, 0.2, 1});
    cairo_fill(cr);
    return canvas.ToImage();
}

RgbaImage PaintLockCorner(int size, bool right, bool down) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, arm = size * 0.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (int pass = 0; pass < 2; ++pass) {
        paint::Set(cr, pass == 0 ? paint::Rgb{0, 0, 0, 0.6} : paint::Rgb{0.35, 1, 0.35, 0.95});
        // The green arms are whole pixels wide, on pixels c - 2 to c + 1.
        cairo_set_line_width(cr, pass == 0 ? size / 8.0 + 3.0 : size / 8.0);
        // The square cap adds half the line width: at size 32 the green arm ends 14.4 + 2 pixels
        // from the centre, just past the picture's edge.
        cairo_move_to(cr, c + (right ? arm : -arm) * 0.9, c);
        cairo_line_to(cr, c, c);
        cairo_line_to(cr, c, c + (down ? arm : -arm) * 0.9);
        cairo_stroke(cr);
    }
    return canvas.ToImage();
}
