/*
 * Path builders append closed outlines to the cairo context, and the fill and stroke helpers
 * colour whatever path is current, so the path and the source colour are state they share.
 * FillVertical, FillRadial and Stroke keep the path so that one outline can take several coats;
 * Backdrop, Plate and Text clear it first and leave it empty. Noise touches no context and depends
 * on its arguments alone.
 */
#include "Paint.hpp"

#include <algorithm>
#include <cmath>

namespace paint {

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb Light(Rgb c, double amount) {
    return amount >= 0 ? Mix(c, {1, 1, 1, c.a}, amount) : Mix(c, {0, 0, 0, c.a}, -amount);
}

Rgb WithAlpha(Rgb c, double a) {
    c.a = a;
    return c;
}

void Set(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Plate passes its radius less an inset, which can go negative; that gives square corners
    // here, and a large radius stops at half the shorter side.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Without a new sub-path, cairo would draw a line from the path's last point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_new_sub_path(cr);
    // Numbers are read in pairs, so an odd one at the end is ignored.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore but the scaling does not, so a later stroke has an even width
    // all round. Both radii must be nonzero, as cairo rejects a zero scale.
    cairo_restore(cr);
}

void Backdrop(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, top, bottom);
    cairo_new_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, which stays the current source until
    // another is set.
    cairo_pattern_destroy(gradient);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void Stroke(cairo_t* cr, Rgb c, double width) {
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void Plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face, bool pressed) {
    // A 200 x 50 plate has a rim of 3: the bevel is inset by 1.5, the face by 4.5 and the gloss by
    // 6.
    const double rim = std::max(2.0, std::min(w, h) * 0.06);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, radius);
    Set(cr, Light(face, -0.7));
    cairo_fill(cr);
    // The bevel: light above and dark below, swapped when the plate is pressed in.
    const Rgb lit = Light(face, 0.45), shade = Light(face, -0.45);
    RoundedRect(cr, x + rim * 0.5, y + rim * 0.5, w - rim, h - rim, radius - rim * 0.5);
    FillVertical(cr, y, y + h, pressed ? shade : lit, pressed ? lit : shade);
    cairo_new_path(cr);
    const Rgb body = pressed ? Light(face, -0.25) : face;
    RoundedRect(cr, x + rim * 1.5, y + rim * 1.5, w - rim * 3, h - rim * 3, radius - rim * 1.5);
    FillVertical(cr, y + rim, y + h - rim, Light(body, pressed ? -0.1 : 0.2),
                 Light(body, pressed ? 0.05 : -0.2));
    cairo_new_path(cr);
    // A gloss over the upper half of an unpressed plate.
    if (!pressed) {
        RoundedRect(cr, x + rim * 2, y + rim * 2, w - rim * 4, (h - rim * 4) * 0.45, radius - rim * 2);
        FillVertical(cr, y + rim * 2, y + h * 0.5, {1, 1, 1, 0.28}, {1, 1, 1, 0.04});
        cairo_new_path(cr);
    }
}

void Text(cairo_t* cr, const OutlineFont& font, std::string_view text, double cx, double cy, double size,
          Rgb fill, Rgb outline, double outlineWidth) {
    const double width = font.Advance(text, size);
    // With y down, half the capital height below cy puts the middle of the capitals on cy.
    const double baseline = cy + font.CapHeight(size) / 2;
    cairo_new_path(cr);
    font.AddText(cr, text, cx - width / 2, baseline, size);
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Half of a stroke falls inside the letters, where the fill covers it, so doubling the
        // width leaves outlineWidth visible outside.
        Stroke(cr, outline, outlineWidth * 2);
    }
    Set(cr, fill);
    cairo_fill(cr);
}

double FitTextSize(const OutlineFont& font, std::string_view text, double w, double h) {
    // Measured at size 1, the advance divides the space directly; the floor avoids dividing by
    // zero, and height then decides.
    const double byWidth = w / std::max(1e-6, font.Advance(text, 1.0));
    const double byHeight = h / std::max(1e-6, font.CapHeight(1.0));
    return std::min(byWidth, byHeight);
}

double Noise(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps, so negative coordinates are valid too.
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

}  // namespace paint
