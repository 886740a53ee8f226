/*
 * Turns text into cairo path outlines and measures it. Glyphs are loaded in font units and scaled
 * here by size / units_per_EM. FreeType walks each outline through the four path functions, which
 * share a PathSink holding the pen position and the last point. Each load overwrites the face's
 * single glyph slot, so a glyph must be used before the next is loaded.
 */
#include "OutlineFont.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>

struct OutlineFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library it belongs to; either may still be null when Load fails
    // partway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {
struct PathSink {
    cairo_t* cr;
    double x, y, scale;
    double lastX = 0, lastY = 0;
    void Map(const FT_Vector* v, double& px, double& py) const {
        px = x + static_cast<double>(v->x) * scale;
        // Font y grows upward, the path's downward: at size 20 with 1000 units per em, point (500,
        // 700) from a pen at (100, 50) lands at (110, 36).
        py = y - static_cast<double>(v->y) * scale;
    }
};

int MoveTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<PathSink*>(user);
    // Ends the previous contour. For a glyph's first one AddText has just begun a new sub-path, so
    // there is no current point and nothing happens.
    cairo_close_path(sink->cr);
    sink->Map(to, sink->lastX, sink->lastY);
    cairo_move_to(sink->cr, sink->lastX, sink->lastY);
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<PathSink*>(user);
    sink->Map(to, sink->lastX, sink->lastY);
    cairo_line_to(sink->cr, sink->lastX, sink->lastY);
    return 0;
}

// A quadratic segment raised to the cubic cairo draws.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* sink = static_cast<PathSink*>(user);
    double cx, cy, ex, ey;
    sink->Map(control, cx, cy);
    sink->Map(to, ex, ey);
    const double x0 = sink->lastX, y0 = sink->lastY;
    // Each cubic control lies two thirds of the way from an end to the quadratic's control: 0, 3,
    // 6 gives controls at 2 and 4.
    cairo_curve_to(sink->cr, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0),
                   ex + 2.0 / 3.0 * (cx - ex), ey + 2.0 / 3.0 * (cy - ey), ex, ey);
    sink->lastX = ex;
    sink->lastY = ey;
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* sink = static_cast<PathSink*>(user);
    double ax, ay, bx, by;
    sink->Map(c1, ax, ay);
    sink->Map(c2, bx, by);
    sink->Map(to, sink->lastX, sink->lastY);
    cairo_curve_to(sink->cr, ax, ay, bx, by, sink->lastX, sink->lastY);
    return 0;
}
}  // namespace

OutlineFont::OutlineFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
OutlineFont::~OutlineFont() = default;

std::unique_ptr<OutlineFont> OutlineFont::Load(const std::string& file) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) || FT_New_Face(face->library, file.c_str(), 0, &face->face)) {
        std::fprintf(stderr, "assetgen: cannot read the font %s\n", file.c_str());
        return nullptr;
    }
    return std::unique_ptr<OutlineFont>(new OutlineFont(std::move(face)));
}

void OutlineFont::AddText(cairo_t* cr, std::string_view text, double x, double y, double size) const {
    FT_Face face = face_->face;
    const double scale = size / face->units_per_EM;
    static const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    double pen = x;
    for (char c : text) {
        // A character that fails to load takes no width, here as in Advance, so drawn and measured
        // text agree. The cast keeps bytes above 127 from turning negative.
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
            continue;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            PathSink sink{cr, pen, y, scale};
            cairo_new_sub_path(cr);
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
            cairo_close_path(cr);
        }
        pen += static_cast<double>(face->glyph->advance.x) * scale;
    }
}

double OutlineFont::Advance(std::string_view text, double size) const {
    FT_Face face = face_->face;
    double width = 0;
    for (char c : text)
        if (!FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
            width += static_cast<double>(face->glyph->advance.x);
    return width * size / face->units_per_EM;
}

double OutlineFont::CapHeight(double size) const {
    FT_Face face = face_->face;
    // Falls back on 0.7 em when H cannot be loaded; otherwise a top at 700 of 1000 units gives 14
    // at size 20.
    if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) return size * 0.7;
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    return static_cast<double>(box.yMax) * size / face->units_per_EM;
}
