#include "MenuArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Paint.hpp"
#include "WeaponArt.hpp"
#include "menus/MapUIPanel.hpp"

using namespace paint;

namespace menu_art {

namespace {
constexpr Rgb kInk = Hex(0x12161a);
constexpr Rgb kButton = Hex(0x3b4a5c);

bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

void Icon(cairo_t* cr, std::string_view name, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 100, s / 100);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb white = Hex(0xf2f4f6);
    if (Has(name, "Options")) {
        for (int k = 0; k < 8; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, k * M_PI / 4);
            cairo_rectangle(cr, -9, -44, 18, 20);
            cairo_restore(cr);
        }
        Circle(cr, 0, 0, 32);
        Set(cr, white);
        cairo_fill(cr);
        Circle(cr, 0, 0, 13);
        Set(cr, kButton);
        cairo_fill(cr);
    } else if (Has(name, "Return")) {
        Polygon(cr, {-44, 0, -8, -32, -8, -14, 40, -14, 40, 14, -8, 14, -8, 32});
        Set(cr, white);
        cairo_fill(cr);
    } else if (Has(name, "Close")) {
        cairo_move_to(cr, -28, -28);
        cairo_line_to(cr, 28, 28);
        cairo_move_to(cr, 28, -28);
        cairo_line_to(cr, -28, 28);
        Set(cr, white);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    } else if (Has(name, "Acheivement")) {
        cairo_move_to(cr, -30, -40);
        cairo_line_to(cr, 30, -40);
        cairo_curve_to(cr, 30, 0, 12, 10, 0, 12);
        cairo_curve_to(cr, -12, 10, -30, 0, -30, -40);
        cairo_rectangle(cr, -6, 10, 12, 18);
        cairo_rectangle(cr, -22, 28, 44, 12);
        Set(cr, Hex(0xffd23a));
        cairo_fill(cr);
    } else if (Has(name, "LeaderBoards")) {
        cairo_rectangle(cr, -45, -10, 28, 50);
        cairo_rectangle(cr, -14, -40, 28, 80);
        cairo_rectangle(cr, 17, 5, 28, 35);
        Set(cr, white);
        cairo_fill(cr);
    } else if (Has(name, "Map")) {
        Polygon(cr, {-44, -30, -14, -40, 14, -30, 44, -40, 44, 34, 14, 44, -14, 34, -44, 44});
        Set(cr, Hex(0xe8dcb0));
        cairo_fill(cr);
        Circle(cr, 6, -6, 12);
        Set(cr, Hex(0xd42a20));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Tree(cairo_t* cr, double x, double y, double r) {
    cairo_rectangle(cr, x - r * 0.15, y, r * 0.3, r * 0.9);
    Set(cr, Hex(0x4a3018));
    cairo_fill(cr);
    Circle(cr, x, y, r);
    FillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, Hex(0x5a8a3a), Hex(0x1e3a14));
    cairo_new_path(cr);
}

void House(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb roof) {
    cairo_rectangle(cr, x, y + h * 0.4, w, h * 0.6);
    FillVertical(cr, y, y + h, Light(wall, 0.1), Light(wall, -0.3));
    Stroke(cr, kInk, 1.5);
    cairo_new_path(cr);
    Polygon(cr, {x - w * 0.08, y + h * 0.42, x + w / 2, y, x + w * 1.08, y + h * 0.42});
    FillVertical(cr, y, y + h * 0.42, Light(roof, 0.1), Light(roof, -0.3));
    Stroke(cr, kInk, 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + w * 0.4, y + h * 0.68, w * 0.2, h * 0.32);
    Set(cr, Hex(0x3a2412));
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.12, y + h * 0.55, w * 0.18, h * 0.14);
    cairo_rectangle(cr, x + w * 0.7, y + h * 0.55, w * 0.18, h * 0.14);
    Set(cr, Hex(0xffe08a));
    cairo_fill(cr);
}

// The ground a district picture stands on.
void Ground(cairo_t* cr, double w, double h, Rgb color) {
    Ellipse(cr, w / 2, h * 0.88, w * 0.48, h * 0.1);
    Set(cr, WithAlpha(color, 0.85));
    cairo_fill(cr);
}

void Zombie(cairo_t* cr, double lean, double step) {
    // A figure 100 high, feet at the bottom, leaning `lean` radians, the legs apart by `step`.
    const Rgb skin = Hex(0x7fa05a), shirt = Hex(0x5a4a6a), trousers = Hex(0x3a3a4a);
    cairo_save(cr);
    cairo_translate(cr, 50, 98);
    cairo_rotate(cr, lean);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto limb = [cr](double x0, double y0, double x1, double y1, double width, Rgb c) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Set(cr, kInk);
        cairo_set_line_width(cr, width + 3);
        cairo_stroke_preserve(cr);
        Set(cr, c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    limb(-4, -44, -10 - step, -4, 9, trousers);
    limb(4, -44, 10 + step, -4, 9, trousers);
    limb(-8, -70, 8, -62, 7, skin);
    RoundedRect(cr, -12, -78, 24, 38, 6);
    FillVertical(cr, -78, -40, Light(shirt, 0.2), Light(shirt, -0.3));
    Stroke(cr, kInk, 1.5);
    cairo_new_path(cr);
    // Both arms reach forward.
    limb(6, -72, 30, -66, 7, skin);
    Circle(cr, 2, -88, 11);
    FillVertical(cr, -99, -77, Light(skin, 0.2), Light(skin, -0.3));
    Stroke(cr, kInk, 1.5);
    cairo_new_path(cr);
    Circle(cr, 7, -90, 2.4);
    Set(cr, Hex(0xff3a2a));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Graveyard(cairo_t* cr, double w, double h) {
    const Rgb dark = Hex(0x07090c);
    cairo_move_to(cr, 0, h);
    for (int k = 0; k <= 16; ++k)
        cairo_line_to(cr, w * k / 16.0, h * (0.78 + 0.03 * std::sin(k * 1.7)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Set(cr, dark);
    cairo_fill(cr);
    for (int k = 0; k < 9; ++k) {
        const double x = w * (0.06 + 0.11 * k), top = h * (0.68 + 0.04 * std::sin(k * 2.3));
        if (k % 3 == 1) {
            cairo_rectangle(cr, x - 3, top - 18, 6, h * 0.14 + 18);
            cairo_rectangle(cr, x - 13, top - 6, 26, 6);
        } else {
            cairo_move_to(cr, x - 14, h * 0.82);
            cairo_line_to(cr, x - 14, top + 10);
            cairo_arc(cr, x, top + 10, 14, M_PI, 2 * M_PI);
            cairo_line_to(cr, x + 14, h * 0.82);
            cairo_close_path(cr);
        }
    }
    Set(cr, dark);
    cairo_fill(cr);
    // A dead tree.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, dark);
    const double tx = w * 0.86, ty = h * 0.8;
    cairo_set_line_width(cr, 14);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx - 8, ty - h * 0.3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, tx - 6, ty - h * 0.2);
    cairo_line_to(cr, tx - 60, ty - h * 0.34);
    cairo_move_to(cr, tx - 8, ty - h * 0.26);
    cairo_line_to(cr, tx + 40, ty - h * 0.42);
    cairo_stroke(cr);
}
}  // namespace

void Button(const CellArt& art) {
    const bool pressed = Has(art.name, "Press");
    Plate(art.cr, 1, 1, art.w - 2, art.h - 2, std::min(art.w, art.h) * 0.22, kButton, pressed);
    Icon(art.cr, art.name, art.w / 2, art.h / 2 + (pressed ? 1 : 0), std::min(art.w, art.h) * 0.62);
}

void LabelPlate(const CellArt& art) {
    cairo_t* cr = art.cr;
    RoundedRect(cr, 1, 1, art.w - 2, art.h - 2, art.h * 0.25);
    FillVertical(cr, 0, art.h, Hex(0x7a1e14), Hex(0x3a0a06));
    Stroke(cr, Hex(0x1a0402), 2);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, art.w - 12, art.h * 0.4, art.h * 0.18);
    Set(cr, {1, 1, 1, 0.12});
    cairo_fill(cr);
}

void DarkPanel(const CellArt& art) {
    cairo_t* cr = art.cr;
    RoundedRect(cr, 1, 1, art.w - 2, art.h - 2, std::min(art.w, art.h) * 0.2);
    FillVertical(cr, 0, art.h, Hex(0x2c3844, 0.92), Hex(0x11161b, 0.92));
    Stroke(cr, Hex(0x8a96a3), 2);
    cairo_new_path(cr);
}

void Star(const CellArt& art) {
    cairo_t* cr = art.cr;
    const bool full = Has(art.name, "Full"), selected = Has(art.name, "Selected");
    const double cx = art.w / 2, cy = art.h / 2 + art.h * 0.04, r = std::min(art.w, art.h) * 0.48;
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, radius = k % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
    }
    cairo_close_path(cr);
    if (full) {
        FillVertical(cr, 0, art.h, Hex(selected ? 0xfff2a0 : 0xffd23a), Hex(selected ? 0xffb020 : 0xc88a10));
    } else {
        Set(cr, Hex(selected ? 0x5a626c : 0x3a3f45));
        cairo_fill_preserve(cr);
    }
    Stroke(cr, selected ? Hex(0xffffff) : kInk, 1.5);
    cairo_new_path(cr);
}

void Arrow(const CellArt& art) {
    cairo_t* cr = art.cr;
    Polygon(cr, {art.w * 0.1, art.h * 0.1, art.w * 0.9, art.h * 0.5, art.w * 0.1, art.h * 0.9});
    Set(cr, Has(art.name, "Selected") ? Hex(0xffd23a) : Hex(0xdfe6ec));
    cairo_fill_preserve(cr);
    Stroke(cr, kInk, 1.5);
    cairo_new_path(cr);
}

namespace {

// A band across the top-right corner of a chooser icon: a corner the icon's picture and name keep clear
// of, so that a ribbon never crosses what it marks. Leaves the context's origin at the middle of the band
// and answers the band's width across.
double CornerSash(cairo_t* cr, double w, double h, Rgb light, Rgb dark) {
    const double near = h * 0.2, far = h * 0.5;
    // A soft shadow in the corner under the band lifts the ribbon off whatever picture it lies on.
    cairo_save(cr);
    cairo_translate(cr, w, 0);
    cairo_scale(cr, w * 0.38, h * 0.44);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 1, M_PI / 2, M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shadow, 0.5, 0, 0, 0, 0.12);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);
    Polygon(cr, {w - far, 0, w - near, 0, w, near, w, far});
    FillVertical(cr, 0, far, light, dark);
    cairo_new_path(cr);
    for (double edge : {near, far}) {
        cairo_move_to(cr, w - edge, 0);
        cairo_line_to(cr, w, edge);
    }
    Stroke(cr, Light(light, 0.5), 1.5);
    cairo_new_path(cr);
    cairo_translate(cr, w - (near + far) / 4, (near + far) / 4);
    return (far - near) / std::sqrt(2.0);
}

}  // namespace

void BuyBadge(const CellArt& art) {
    cairo_t* cr = art.cr;
    cairo_save(cr);
    const double across = CornerSash(cr, art.w, art.h, Hex(0x4ac040), Hex(0x1e6a18));
    cairo_rotate(cr, M_PI / 4);
    const double size = FitTextSize(art.fonts.bold, "BUY", across * 2, across * 0.5);
    Text(cr, art.fonts.bold, "BUY", 0, 0, size, Hex(0xffffff), Hex(0x0a2a08), size * 0.1);
    cairo_restore(cr);
}

void LockedBadge(const CellArt& art) {
    cairo_t* cr = art.cr;
    cairo_save(cr);
    const double across = CornerSash(cr, art.w, art.h, Hex(0x8a949e), Hex(0x3a4048));
    // The padlock stands upright in the band, 58 of its units high.
    const double s = across * 0.8 / 58;
    cairo_scale(cr, s, s);
    cairo_translate(cr, 0, -1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -12, 14, M_PI, 2 * M_PI);
    Stroke(cr, Hex(0xe0e6ec), 7);
    cairo_new_path(cr);
    RoundedRect(cr, -22, -12, 44, 36, 6);
    FillVertical(cr, -12, 24, Hex(0xffd23a), Hex(0xa07010));
    Stroke(cr, kInk, 2.5);
    cairo_new_path(cr);
    Circle(cr, 0, 4, 5);
    Set(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
}

void SelectionFrame(const CellArt& art) {
    cairo_t* cr = art.cr;
    // A dark plate under the chosen icon: the neighbours that slide under the frame's rim dim there, so
    // the chosen icon stands apart from them.
    RoundedRect(cr, 4, 4, art.w - 8, art.h - 8, 18);
    Set(cr, Hex(0x0c1014, 0.72));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xffd23a), 6);
    cairo_new_path(cr);
    RoundedRect(cr, 9, 9, art.w - 18, art.h - 18, 14);
    Stroke(cr, Hex(0xffffff, 0.5), 2);
    cairo_new_path(cr);
}

void ChooserMask(const CellArt& art) {
    cairo_t* cr = art.cr;
    // Stretched over a neighbour icon: dims it towards the armoury wall's colour, the more the nearer its
    // rim, so that the preview's edges melt into the wall instead of standing out as a box. One unit is
    // one texel of the full-size atlas.
    const Rgb wall = Hex(0x20262b);
    // Each pixel of the half-size atlas takes the one unit its centre falls in.
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (double y = 0; y < art.h; ++y)
        for (double x = 0; x < art.w; ++x) {
            const double rim = std::min({x + 0.5, art.w - x - 0.5, y + 0.5, art.h - y - 0.5});
            const double t = std::clamp(rim / 4.0, 0.0, 1.0);
            cairo_rectangle(cr, x, y, 1, 1);
            Set(cr, WithAlpha(wall, 0.64 + 0.32 * (1 - t * t * (3 - 2 * t))));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void TitleBackground(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    Backdrop(cr, w, h, Hex(0x0b1024), Hex(0x3a1a2a));
    Circle(cr, w * 0.78, h * 0.22, h * 0.12);
    FillRadial(cr, w * 0.78, h * 0.22, h * 0.2, Hex(0xfff4d0), Hex(0xd8c890, 0.0));
    cairo_new_path(cr);
    Circle(cr, w * 0.78, h * 0.22, h * 0.1);
    Set(cr, Hex(0xf4ecd0));
    cairo_fill(cr);
    Graveyard(cr, w, h);
    const double size = FitTextSize(art.fonts.bold, "DREADKIN", w * 0.7, h * 0.14);
    cairo_new_path(cr);
    const double width = art.fonts.bold.Advance("DREADKIN", size);
    const double baseline = h * 0.2 + art.fonts.bold.CapHeight(size) / 2;
    art.fonts.bold.AddText(cr, "DREADKIN", (w - width) / 2, baseline, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, Hex(0x000000), size * 0.1);
    FillVertical(cr, baseline - art.fonts.bold.CapHeight(size), baseline, Hex(0xff6a4a), Hex(0x7a0a06));
    cairo_new_path(cr);
}

void ArmouryBackground(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    Backdrop(cr, w, h, Hex(0x3a4248), Hex(0x181c20));
    // A pegboard wall with a rack of silhouettes and a bench.
    for (double y = 24; y < h * 0.72; y += 24)
        for (double x = 24; x < w; x += 24)
            Circle(cr, x, y, 2.2);
    Set(cr, {0, 0, 0, 0.35});
    cairo_fill(cr);
    // Two empty racks: the screens lay the weapons' own pictures over the wall.
    for (double y : {h * 0.3, h * 0.58}) {
        cairo_rectangle(cr, w * 0.04, y, w * 0.92, 10);
        FillVertical(cr, y, y + 10, Hex(0x7a6a52), Hex(0x3a3022));
        cairo_new_path(cr);
        for (int k = 0; k < 8; ++k)
            cairo_rectangle(cr, w * (0.08 + 0.115 * k), y - 16, 6, 16);
        Set(cr, Hex(0x5a5040));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, h * 0.74, w, h * 0.26);
    FillVertical(cr, h * 0.74, h, Hex(0x6a4a2a), Hex(0x2a1a0c));
    cairo_new_path(cr);
}

void CreditsBackground(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    Backdrop(cr, w, h, Hex(0x141a22), Hex(0x05070a));
    Text(cr, art.fonts.bold, "CREDITS", w / 2, h * 0.14, h * 0.09, Hex(0xffd23a), Hex(0x000000), 2);
    const char* lines[] = {"DESIGN", "PROGRAMMING", "ART", "SOUND", "TESTING"};
    for (int k = 0; k < 5; ++k) {
        Text(cr, art.fonts.bold, lines[k], w / 2, h * (0.3 + 0.11 * k), h * 0.04, Hex(0xd8e0e8));
        Text(cr, art.fonts.regular, "THE DREADKIN TEAM", w / 2, h * (0.35 + 0.11 * k), h * 0.032,
             Hex(0x9aa4ae));
    }
}

void PlainBackground(const CellArt& art) {
    cairo_t* cr = art.cr;
    Backdrop(cr, art.w, art.h, Hex(0x2a323a), Hex(0x101418));
}

void StudioLogo(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    cairo_rectangle(cr, 0, 0, w, h);
    Set(cr, Hex(0x000000));
    cairo_fill(cr);
    const double r = h * 0.16, cx = w / 2, cy = h * 0.4;
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k)
        cairo_line_to(cr, cx + r * std::cos(M_PI / 6 + k * M_PI / 3),
                      cy + r * std::sin(M_PI / 6 + k * M_PI / 3));
    cairo_close_path(cr);
    FillVertical(cr, cy - r, cy + r, Hex(0xc03020), Hex(0x5a0a06));
    Stroke(cr, Hex(0xe8e0d0), 4);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r * 0.55, r * 0.3);
    Set(cr, Hex(0xf4ecd0));
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.2);
    Set(cr, Hex(0x000000));
    cairo_fill(cr);
    Text(cr, art.fonts.bold, "VORNOTH", cx, h * 0.7, h * 0.1, Hex(0xe8e0d0));
}

namespace {

// The four districts of the town, by map index, where the map screen puts their buttons (design
// rectangles, y up, turned to the picture's y down): the factory yard up right, the hospital in the
// middle, the parking lots down left, the village on the right.
struct District {
    double x, y, dw, dh;
    Rgb ground;
    const char* name;
};
constexpr District kDistricts[] = {{560, 18, 290, 222, Hex(0x5a5248), "FACTORY"},
                                   {340, 186, 196, 268, Hex(0x6a7a7a), "HOSPITAL"},
                                   {86, 326, 258, 210, Hex(0x44464c), "PARKING LOT"},
                                   {612, 248, 216, 250, Hex(0x4a6a34), "VILLAGE"}};

// The town in a picture of w x h, as the map screen's background shows it, without the districts' names.
void PaintTownGround(cairo_t* cr, double w, double h) {
    // Fields and a river around the town.
    Backdrop(cr, w, h, Hex(0x3e4a30), Hex(0x2e3824));
    cairo_move_to(cr, 0, h * 0.1);
    cairo_curve_to(cr, w * 0.15, h * 0.2, w * 0.2, h * 0.02, w * 0.38, 0);
    cairo_line_to(cr, w * 0.3, 0);
    cairo_curve_to(cr, w * 0.18, h * 0.02, w * 0.1, h * 0.14, 0, h * 0.03);
    cairo_close_path(cr);
    Set(cr, Hex(0x2a4a6a));
    cairo_fill(cr);
    // The roads between them first, with their centre lines.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto roads = [&](double width, Rgb color, bool dashed) {
        if (dashed) {
            const double dash[] = {16, 14};
            cairo_set_dash(cr, dash, 2, 0);
        }
        cairo_move_to(cr, 0, 300);
        cairo_line_to(cr, 330, 300);
        cairo_line_to(cr, 560, 160);
        cairo_line_to(cr, w, 160);
        cairo_move_to(cr, 215, h);
        cairo_line_to(cr, 330, 300);
        cairo_move_to(cr, 440, h);
        cairo_line_to(cr, 440, 470);
        cairo_line_to(cr, 600, 520);
        cairo_line_to(cr, w, 560);
        cairo_move_to(cr, 560, 160);
        cairo_line_to(cr, 600, 520);
        Set(cr, color);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    roads(30, Hex(0x2a2c30), false);
    roads(2.5, Hex(0xe8d070), true);
    for (const District& d : kDistricts) {
        RoundedRect(cr, d.x, d.y, d.dw, d.dh, 22);
        FillVertical(cr, d.y, d.y + d.dh, Light(d.ground, 0.12), Light(d.ground, -0.2));
        Stroke(cr, Light(d.ground, -0.5), 3);
        cairo_new_path(cr);
    }
    // What each district holds, seen from above, under the picture the map screen lays on it.
    Set(cr, Hex(0x2a2620));
    for (int k = 0; k < 3; ++k)
        cairo_rectangle(cr, 580 + 90 * k, 40, 70, 90);
    cairo_fill(cr);
    Set(cr, Hex(0xe8ecec));
    cairo_rectangle(cr, 370, 210, 136, 200);
    cairo_fill(cr);
    Set(cr, Hex(0xd42a20));
    cairo_rectangle(cr, 428, 260, 20, 60);
    cairo_rectangle(cr, 408, 280, 60, 20);
    cairo_fill(cr);
    Set(cr, Hex(0xd8d8c8));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            cairo_rectangle(cr, 108 + 28 * c, 350 + 56 * r, 2, 40);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k)
        House(cr, 632 + 96 * (k % 2), 270 + 100 * (k / 2), 70, 72, Hex(0xc8a878), Hex(0x8a2a1a));
    // Houses and parks fill the rest of the town.
    for (int k = 0; k < 6; ++k)
        House(cr, 40 + 48 * k, 200 - 18 * (k % 2), 36, 40, Hex(0xa89878), Hex(0x5a4a3a));
    for (int k = 0; k < 7; ++k)
        Tree(cr, 20 + 70 * k, 590 - 20 * (k % 3), 14);
    for (int k = 0; k < 4; ++k)
        Tree(cr, 880 + 24 * (k % 2), 290 + 60 * k, 13);
}

// The districts' names, along each district's lower edge, on the town picture of height h.
void PaintDistrictNames(cairo_t* cr, const ArtFonts& fonts, double h) {
    for (const District& d : kDistricts)
        Text(cr, fonts.bold, d.name, d.x + d.dw / 2, d.y + d.dh - 14, h * 0.03, Hex(0xffffff, 0.9),
             Hex(0x000000, 0.85), 2);
}

void PaintTown(cairo_t* cr, const ArtFonts& fonts, double w, double h) {
    PaintTownGround(cr, w, h);
    PaintDistrictNames(cr, fonts, h);
}

// Draws what `paint` draws (in the cell's own coordinates, w x h) with every colour turned to a red of
// its brightness, so that light and dark keep their places; the alpha stays. Wherever `keepClear` draws
// anything, and one pixel around it, the cell stays clear, so that what lies beneath shows as it is
// even where the cell is laid a little off the pixel grid or scaled.
template <class Paint, class Shapes>
void Reddened(const CellArt& art, Paint paint, Shapes keepClear) {
    cairo_t* cr = art.cr;
    double pw = art.w, ph = art.h;
    cairo_user_to_device_distance(cr, &pw, &ph);
    const int width = static_cast<int>(std::lround(std::abs(pw)));
    const int height = static_cast<int>(std::lround(std::abs(ph)));
    if (width <= 0 || height <= 0) return;
    // What `draw` draws in the cell's coordinates, on a surface of the cell's pixels.
    auto drawn = [&](cairo_format_t format, auto draw) {
        cairo_surface_t* target = cairo_image_surface_create(format, width, height);
        cairo_t* sub = cairo_create(target);
        cairo_scale(sub, width / art.w, height / art.h);
        draw(sub);
        cairo_destroy(sub);
        cairo_surface_flush(target);
        return target;
    };
    cairo_surface_t* surface = drawn(CAIRO_FORMAT_ARGB32, paint);
    cairo_surface_t* clear = drawn(CAIRO_FORMAT_A8, keepClear);
    const unsigned char* cleared = cairo_image_surface_get_data(clear);
    const int clearStride = cairo_image_surface_get_stride(clear);
    auto keptClear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = x + dx, cy = y + dy;
                if (cx >= 0 && cy >= 0 && cx < width && cy < height &&
                    cleared[static_cast<std::ptrdiff_t>(cy) * clearStride + cx] > 0)
                    return true;
            }
        return false;
    };
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const double a = (p >> 24) / 255.0;
            if (a <= 0) continue;
            if (keptClear(x, y)) {
                row[x] = 0;
                continue;
            }
            // Cairo keeps colours multiplied by alpha: the brightness is read and written so.
            const double lum =
                (0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255)) / (255.0 * a);
            const double red = std::min(1.0, 0.24 + 0.86 * lum), rest = 0.16 * lum;
            auto channel = [a](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255.0));
            };
            row[x] = (p & 0xff000000u) | channel(red) << 16 | channel(rest) << 8 | channel(rest);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cr);
    cairo_scale(cr, art.w / width, art.h / height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(clear);
    cairo_surface_destroy(surface);
}

// An infected map's button: the district of map `map` as the town shows it under the button, reddened,
// clear outside the district, so that the blink lies exactly over the district. The district's name is
// left out, and the cell is clear where the name lies: the town's own name shows through, in its own
// colours, while the district blinks around it.
void InfectedDistrict(const CellArt& art, int map) {
    const MapUIPosition layout;
    const engine::Rect buttons[] = {layout.FactoryButton, layout.HospitalButton, layout.ParkingButton,
                                    layout.VillageButton};
    const engine::Rect& button = buttons[map];
    const engine::Rect& town = layout.Background;
    const District& d = kDistricts[map];
    // From the cell's coordinates to the town picture's, whose y runs down from the top of the screen.
    auto onTown = [&](cairo_t* cr) {
        cairo_scale(cr, art.w / button.width, art.h / button.height);
        cairo_translate(cr, town.x - button.x, button.yMax() - town.yMax());
    };
    Reddened(
        art,
        [&](cairo_t* cr) {
            onTown(cr);
            RoundedRect(cr, d.x, d.y, d.dw, d.dh, 22);
            cairo_clip(cr);
            cairo_new_path(cr);
            PaintTownGround(cr, town.width, town.height);
        },
        [&](cairo_t* cr) {
            onTown(cr);
            PaintDistrictNames(cr, art.fonts, town.height);
        });
}

}  // namespace

void TownMap(const CellArt& art) {
    PaintTown(art.cr, art.fonts, art.w, art.h);
}

void Factory(const CellArt& art) {
    InfectedDistrict(art, 0);
}

void Hospital(const CellArt& art) {
    InfectedDistrict(art, 1);
}

void Parking(const CellArt& art) {
    InfectedDistrict(art, 2);
}

void Village(const CellArt& art) {
    InfectedDistrict(art, 3);
}

void Shop(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    Ground(cr, w, h, Hex(0x5a5248));
    cairo_rectangle(cr, w * 0.1, h * 0.36, w * 0.8, h * 0.5);
    FillVertical(cr, h * 0.36, h * 0.86, Hex(0x8a6a4a), Hex(0x4a3422));
    Stroke(cr, kInk, 1.5);
    cairo_new_path(cr);
    RoundedRect(cr, w * 0.06, h * 0.12, w * 0.88, h * 0.24, 6);
    FillVertical(cr, h * 0.12, h * 0.36, Hex(0x2a323a), Hex(0x101418));
    Stroke(cr, Hex(0xffd23a), 2);
    cairo_new_path(cr);
    weapon_art::Draw(cr, weapon_art::Look::Carbine, w * 0.14, h * 0.14, w * 0.72, h * 0.2);
    cairo_rectangle(cr, w * 0.18, h * 0.5, w * 0.26, h * 0.2);
    Set(cr, Hex(0xffe08a));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.56, h * 0.5, w * 0.2, h * 0.36);
    Set(cr, Hex(0x2a1a0c));
    cairo_fill(cr);
}

void WalkingZombie(const CellArt& art) {
    // Three frames of one sway: left, upright, right.
    const int frame = std::clamp(art.Index(), 1, 3);
    cairo_t* cr = art.cr;
    const double s = std::min(art.w, art.h) / 100;
    cairo_save(cr);
    cairo_translate(cr, (art.w - 100 * s) / 2, (art.h - 100 * s) / 2);
    cairo_scale(cr, s, s);
    Zombie(cr, (frame - 2) * 0.14, frame == 2 ? 0 : 6);
    cairo_restore(cr);
}

}  // namespace menu_art
