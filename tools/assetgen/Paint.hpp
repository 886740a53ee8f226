#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "OutlineFont.hpp"

// Drawing helpers shared by the cell painters. Coordinates are the cell's own, in pixels of the
// full-size atlas, origin top-left, y down.
namespace paint {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
constexpr Rgb Hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
Rgb Mix(Rgb a, Rgb b, double t);
// Toward white by `amount` (0..1), or toward black for a negative amount.
Rgb Light(Rgb c, double amount);
Rgb WithAlpha(Rgb c, double a);

void Set(cairo_t* cr, Rgb c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, std::initializer_list<double> xy);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// The whole w x h picture in a top-to-bottom gradient.
void Backdrop(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
// Fills the current path with a top-to-bottom gradient over y0..y1, keeping the path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Fills the current path with a radial gradient centred at (cx, cy) of radius r, keeping the path.
void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer);
void Stroke(cairo_t* cr, Rgb c, double width);

// A raised plate with a dark rim, a light upper bevel and a shaded face; pressed, it sinks (the light
// falls on its lower edge) and darkens.
void Plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face, bool pressed);

// Text centred on (cx, cy) at `size` em, filled and, when outlineWidth > 0, outlined behind the fill.
void Text(cairo_t* cr, const OutlineFont& font, std::string_view text, double cx, double cy, double size,
          Rgb fill, Rgb outline = {}, double outlineWidth = 0);
// The largest em size at which `text` fits inside w x h (capital height against h).
double FitTextSize(const OutlineFont& font, std::string_view text, double w, double h);

// The same noise everywhere, 0 to 1: a hash of the lattice point (a texel, a cell) and a seed.
double Noise(int x, int y, unsigned seed);

}  // namespace paint
