/*
 * Draws weapons, ammunition and armour as vector pictures with cairo. A weapon is a list of flat
 * coloured parts in a 240 by 100 box, x running toward the muzzle and y downward; Draw fits that
 * box into a rectangle and paints the parts in list order. The cell painters turn a cell's index
 * into a look and a name, then add the background, frame or lettering. HoldOf gives points in the
 * same box, so it has to follow changes to the parts.
 */
#include "WeaponArt.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "HudArt.hpp"
#include "Paint.hpp"
#include "hud/UIPosition.hpp"

using namespace paint;

namespace weapon_art {

namespace {

// Weapons are drawn in a box of this size, then fitted into their cell.
constexpr double kBoxW = 240, kBoxH = 100;

constexpr Rgb kMetal = Hex(0x2e3238);
constexpr Rgb kSteel = Hex(0x8d969e);
constexpr Rgb kPolymer = Hex(0x24272a);
constexpr Rgb kWood = Hex(0x8b5a2b);
constexpr Rgb kOlive = Hex(0x59613b);
constexpr Rgb kTan = Hex(0x4e5a3a);
constexpr Rgb kOrange = Hex(0xe8731c);
constexpr Rgb kWhite = Hex(0xd5dde4);
constexpr Rgb kGlow = Hex(0x5ff0ff);
constexpr Rgb kBrass = Hex(0xd9a93a);

using Part = Shape;

// A polygon's numbers are x, y pairs in one flat list, an order that PathOf and the bounds in
// WeaponPicture both rely on.
Part P(std::initializer_list<double> points, Rgb c) {
    return {Part::Poly, points, c};
}
// A box is stored as left, top, width, height and corner radius, not as two corners.
Part B(double x, double y, double w, double h, double r, Rgb c) {
    return {Part::Box, {x, y, w, h, r}, c};
}
Part C(double cx, double cy, double r, Rgb c) {
    return {Part::Round, {cx, cy, r}, c};
}

// Adds a part to the current path without clearing or painting it, so Draw can gather the whole
// weapon into one path for the rim and later take the parts singly.
void PathOf(cairo_t* cr, const Part& p) {
    switch (p.kind) {
        case Part::Poly:
            // Drops the current point, so the first cairo_line_to starts a new outline instead of
            // drawing a line from the previous part.
            cairo_new_sub_path(cr);
            for (std::size_t i = 0; i + 1 < p.v.size(); i += 2)
                cairo_line_to(cr, p.v[i], p.v[i + 1]);
            cairo_close_path(cr);
            break;
        case Part::Box:
            RoundedRect(cr, p.v[0], p.v[1], p.v[2], p.v[3], p.v[4]);
            break;
        case Part::Round:
            Circle(cr, p.v[0], p.v[1], p.v[2]);
            break;
    }
}

// Sets triangular teeth 8 units wide along both edges of a bar, their tips 5 units outside it. A
// tooth that would pass x1 is left out: from 100 to 226 there is room for 15, the last ending at
// 220.
void Teeth(std::vector<Part>& parts, double x0, double x1, double top, double bottom) {
    for (double x = x0; x + 8 <= x1; x += 8) {
        parts.push_back(P({x, top, x + 4, top - 5, x + 8, top}, kMetal));
        parts.push_back(P({x, bottom, x + 4, bottom + 5, x + 8, bottom}, kMetal));
    }
}

}  // namespace

// Lists the parts from back to front, since Draw paints later ones over earlier ones; moving an
// entry changes what hides what. A value without a case gives an empty list.
std::vector<Shape> ShapesOf(Look look) {
    std::vector<Part> parts;
    switch (look) {
        case Look::Smg:
            parts = {B(20, 40, 10, 28, 2, kPolymer),
                     B(28, 44, 46, 4, 1, kMetal),
                     B(28, 58, 46, 4, 1, kMetal),
                     P({70, 34, 170, 34, 176, 40, 176, 56, 70, 56}, kMetal),
                     B(76, 27, 14, 9, 3, kMetal),
                     P({150, 36, 192, 38, 192, 56, 150, 58}, kPolymer),
                     B(190, 42, 22, 7, 1, kMetal),
                     B(186, 26, 8, 12, 2, kMetal),
                     P({104, 56, 120, 56, 116, 86, 100, 86}, kPolymer),
                     B(118, 56, 20, 10, 4, kMetal),
                     P({136, 56, 150, 56, 162, 92, 148, 94}, kMetal)};
            break;
        case Look::Carbine:
            parts = {P({8, 38, 52, 42, 52, 58, 8, 68}, kPolymer),
                     B(50, 42, 28, 10, 2, kMetal),
                     P({76, 36, 150, 36, 150, 58, 76, 58}, kMetal),
                     P({86, 24, 132, 24, 132, 36, 124, 36, 124, 30, 94, 30, 94, 36, 86, 36}, kMetal),
                     B(150, 35, 54, 21, 5, kPolymer),
                     P({194, 20, 200, 20, 204, 35, 192, 35}, kMetal),
                     B(204, 42, 34, 6, 1, kMetal),
                     P({96, 58, 112, 58, 106, 88, 90, 86}, kPolymer),
                     P({122, 58, 142, 58, 147, 94, 129, 96}, kMetal)};
            break;
        case Look::Kalashnikov:
            parts = {P({4, 46, 60, 40, 76, 42, 76, 56, 60, 58, 4, 74}, kWood),
                     P({74, 38, 152, 38, 152, 56, 74, 58}, kMetal),
                     B(152, 31, 46, 7, 2, kMetal),
                     P({152, 40, 198, 41, 198, 55, 152, 57}, kWood),
                     B(196, 44, 40, 6, 1, kMetal),
                     P({224, 32, 230, 32, 230, 44, 224, 44}, kMetal),
                     P({94, 58, 108, 58, 104, 86, 90, 84}, kWood),
                     P({118, 58, 138, 58, 148, 76, 162, 94, 148, 100, 132, 82}, kMetal)};
            break;
        case Look::Bullpup:
            parts = {P({18, 40, 150, 36, 162, 44, 162, 58, 108, 60, 30, 68, 18, 62}, kTan),
                     B(66, 20, 64, 13, 6, kMetal),
                     B(78, 32, 6, 6, 1, kMetal),
                     B(114, 32, 6, 6, 1, kMetal),
                     B(160, 44, 48, 6, 1, kMetal),
                     B(206, 41, 14, 12, 2, kMetal),
                     P({140, 58, 152, 58, 150, 86, 140, 86}, kTan),
                     P({110, 60, 124, 60, 120, 88, 106, 88}, kTan),
                     P({58, 64, 78, 62, 80, 92, 62, 94}, Hex(0x6c747c))};
            break;
        case Look::PersonalDefense:
            parts = {P({18,  46, 40,  34, 170, 34, 184, 42, 184, 58, 150, 64,
                        122, 66, 114, 84, 96,  84, 104, 64, 50,  66, 18,  62},
                       kPolymer),
                     B(58, 25, 112, 9, 3, Hex(0x6c747c)), B(184, 45, 30, 6, 1, kMetal),
                     C(70, 52, 7, Hex(0x101214))};
            break;
        case Look::PumpShotgun:
            // A short black pump gun with a pistol grip.
            parts = {P({10, 44, 66, 46, 66, 56, 10, 62}, kPolymer),
                     P({66, 46, 84, 46, 86, 58, 78, 86, 64, 84, 70, 58}, kPolymer),
                     B(80, 40, 48, 18, 2, kMetal),
                     B(126, 40, 92, 6, 1, kMetal),
                     B(126, 48, 78, 7, 2, kMetal),
                     B(146, 44, 44, 15, 4, kPolymer),
                     C(214, 38, 2.5, kSteel)};
            // The grooves start at x 152, 161, 170 and 179 and are 3 wide, so they stay on the
            // grip box that spans 146 to 190.
            for (int k = 0; k < 4; ++k)
                parts.push_back(B(152 + k * 9, 45, 3, 13, 1, Light(kPolymer, 0.3)));
            break;
        case Look::WoodPumpShotgun:
            // A long wooden pump gun with a rib on its barrel and shells on its side.
            parts = {P({4, 40, 70, 44, 82, 46, 82, 58, 66, 62, 4, 80}, kWood),
                     B(80, 40, 48, 18, 2, kMetal),
                     B(126, 39, 112, 6, 1, kMetal),
                     B(126, 34, 108, 3, 1, kSteel),
                     B(126, 47, 92, 7, 2, kMetal),
                     B(148, 44, 50, 15, 4, kWood),
                     B(94, 58, 22, 8, 3, kMetal),
                     C(234, 34, 2.5, kSteel)};
            // The shells span x 84 to 121 and end at y 40, where the receiver box below them
            // begins.
            for (int k = 0; k < 4; ++k)
                parts.push_back(B(84 + k * 10, 30, 7, 10, 2, Hex(0xc02a20)));
            for (int k = 0; k < 5; ++k)
                parts.push_back(B(154 + k * 9, 45, 3, 13, 1, Light(kWood, -0.4)));
            break;
        case Look::AutoShotgun:
            parts = {P({6, 42, 58, 44, 58, 56, 6, 68}, kPolymer),
                     B(14, 48, 36, 6, 2, Hex(0x101214)),
                     B(56, 40, 74, 18, 2, kMetal),
                     P({76, 58, 92, 58, 86, 88, 70, 86}, kPolymer),
                     B(128, 39, 108, 6, 1, kMetal),
                     B(128, 47, 90, 7, 2, kMetal),
                     B(128, 44, 44, 14, 3, kPolymer),
                     P({64, 30, 70, 30, 72, 40, 62, 40}, kMetal),
                     P({214, 30, 220, 30, 222, 39, 212, 39}, kMetal)};
            break;
        case Look::Gatling:
            parts = {B(8, 36, 14, 26, 3, kPolymer),
                     B(20, 30, 62, 38, 6, kSteel),
                     P({30, 30, 36, 16, 76, 16, 82, 30, 72, 30, 68, 23, 40, 23, 36, 30}, kPolymer),
                     B(82, 33, 146, 7, 2, kMetal),
                     B(82, 42, 150, 8, 2, Hex(0x1c1f23)),
                     B(82, 52, 146, 7, 2, kMetal),
                     B(128, 29, 12, 35, 3, kSteel),
                     B(208, 30, 11, 33, 3, kSteel),
                     B(28, 68, 46, 26, 3, kOlive),
                     P({74, 72, 92, 64, 98, 70, 80, 80}, kBrass)};
            break;
        case Look::Launcher:
            parts = {P({0, 38, 16, 43, 16, 55, 0, 60}, kOlive),
                     B(12, 43, 168, 11, 3, kOlive),
                     B(58, 40, 72, 17, 4, kWood),
                     B(96, 32, 20, 9, 2, kMetal),
                     P({70, 54, 82, 54, 80, 74, 68, 74}, kPolymer),
                     P({102, 54, 114, 54, 110, 80, 98, 80}, kPolymer),
                     B(174, 34, 28, 29, 4, kOlive),
                     P({200, 35, 240, 48.5, 200, 62}, Light(kOlive, -0.15))};
            break;
        case Look::Chainsaw:
            parts = {P({96, 44, 226, 46, 236, 53, 226, 60, 96, 62}, kSteel)};
            // The teeth go in after the blade and before the body, so that the body, reaching x
            // 102, covers the blade's root at 96 and the start of the first teeth.
            Teeth(parts, 100, 226, 45, 61);
            parts.insert(parts.end(),
                         {P({20, 34, 90, 30, 102, 40, 102, 72, 20, 76, 12, 60}, kOrange),
                          P({30, 30, 36, 12, 92, 12, 100, 30, 90, 30, 86, 20, 42, 20, 38, 30}, kPolymer),
                          P({2, 50, 20, 44, 20, 70, 2, 74}, kPolymer), B(30, 44, 52, 22, 4, kPolymer)});
            break;
        case Look::Laser:
            parts = {P({20, 46, 40, 30, 150, 30, 170, 38, 170, 60, 120, 64, 40, 64, 20, 58}, kWhite),
                     B(40, 43, 122, 5, 2, kGlow),
                     B(170, 38, 56, 20, 8, Hex(0x5a6670)),
                     P({80, 64, 96, 64, 92, 90, 76, 88}, Hex(0x5a6670)),
                     B(104, 64, 22, 18, 3, kGlow),
                     C(230, 48, 8, kGlow)};
            // These rings run from y 34 to 62 and so stand out 4 units above and below the barrel
            // housing, which spans 38 to 58.
            for (int k = 0; k < 4; ++k)
                parts.push_back(B(176 + k * 12, 34, 6, 28, 2, Hex(0x2fa8c0)));
            break;
        case Look::Sniper:
            parts = {P({4, 34, 58, 42, 58, 56, 22, 58, 4, 72}, Hex(0x3a4236)),
                     B(56, 40, 72, 16, 2, kMetal),
                     B(126, 44, 100, 5, 1, kMetal),
                     B(224, 40, 16, 12, 2, kMetal),
                     B(66, 20, 72, 12, 6, kPolymer),
                     P({132, 18, 150, 15, 150, 37, 132, 34}, kPolymer),
                     B(82, 31, 7, 9, 1, kMetal),
                     B(116, 31, 7, 9, 1, kMetal),
                     P({72, 56, 86, 56, 82, 84, 68, 82}, Hex(0x3a4236)),
                     B(96, 56, 18, 18, 2, kMetal),
                     P({150, 49, 155, 49, 172, 88, 167, 90}, kMetal),
                     P({150, 49, 155, 49, 145, 90, 140, 88}, kMetal)};
            break;
    }
    return parts;
}

// The first two numbers are a point in the drawing box, for the carbine at the top of its grip,
// whose upper edge runs from x 96 to 112 at y 58. The third is the x where the parts end on the
// right: the carbine's barrel starts at 204 and is 34 wide, giving 238. Changing a grip or a
// barrel in ShapesOf therefore means changing the numbers here too.
Hold HoldOf(Look look) {
    switch (look) {
        case Look::Smg:
            return {108, 58, 212};
        case Look::Carbine:
            return {101, 58, 238};
        case Look::Kalashnikov:
            return {99, 58, 236};
        case Look::Bullpup:
            return {115, 60, 220};
        case Look::PersonalDefense:
            return {105, 62, 214};
        case Look::PumpShotgun:
            return {76, 58, 218};
        case Look::WoodPumpShotgun:
            return {96, 56, 238};
        case Look::AutoShotgun:
            return {80, 58, 236};
        case Look::Gatling:
            return {50, 66, 232};
        case Look::Launcher:
            return {105, 56, 240};
        case Look::Chainsaw:
            return {11, 60, 236};
        case Look::Laser:
            return {86, 66, 238};
        case Look::Sniper:
            return {78, 58, 240};
    }
    // Reached just for a value that matches no case, so that the function still returns a usable
    // hold.
    return {100, 58, 238};
}

// The table's order is the weapon numbering, and NameOfWeaponIndex has to list its names in the
// same order and number, or a picture would carry another weapon's name.
Look LookOfWeaponIndex(int index) {
    static const Look kLooks[] = {
        Look::Smg,         Look::Carbine, Look::PumpShotgun, Look::Kalashnikov, Look::WoodPumpShotgun,
        Look::Bullpup,     Look::Gatling, Look::Launcher,    Look::Chainsaw,    Look::PersonalDefense,
        Look::AutoShotgun, Look::Laser,   Look::Sniper};
    const int count = static_cast<int>(std::size(kLooks));
    // The remainder keeps the sign of a negative index in C++, hence the second step: with 13
    // looks, -1 becomes -1 + 13 = 12, the last one, and 13 becomes 0.
    return kLooks[((index % count) + count) % count];
}

const char* NameOfWeaponIndex(int index) {
    static const char* const kNames[] = {"MP5",    "M4",      "WINCHESTER", "AK-47",    "REMINGTON",
                                         "AUG",    "GATLING", "RPG-7",      "CHAINSAW", "P90",
                                         "XM1014", "LASER",   "PGM"};
    const int count = static_cast<int>(std::size(kNames));
    return kNames[((index % count) + count) % count];
}

void Draw(cairo_t* cr, Look look, double x, double y, double w, double h) {
    // The smaller ratio keeps the proportions and lets the whole box fit; the spare room is split
    // evenly. In a 120 by 100 rectangle the scale is 0.5, the box takes 120 by 50, and 25 stay
    // free above and below.
    const double scale = std::min(w / kBoxW, h / kBoxH);
    cairo_save(cr);
    cairo_translate(cr, x + (w - kBoxW * scale) / 2, y + (h - kBoxH * scale) / 2);
    cairo_scale(cr, scale, scale);
    const std::vector<Part> parts = ShapesOf(look);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A pale rim around the whole shape, so that a dark weapon reads on a dark ground.
    cairo_new_path(cr);
    // The parts are stroked together as one path because the rim is translucent: stroked one by
    // one, it would grow denser wherever two parts overlap.
    for (const Part& p : parts)
        PathOf(cr, p);
    Set(cr, {0.92, 0.95, 1.0, 0.75});
    // Half of this width lies outside the edge, 2.5 box units; the inner half disappears under the
    // parts painted next. WeaponPicture's allowance for the rim has to cover it.
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    for (const Part& p : parts) {
        cairo_new_path(cr);
        PathOf(cr, p);
        // The shading runs over the box from y 15 to 95, not over the single part, so parts of one
        // colour match in shade at the same height. The fill must leave the path in place for the
        // outline stroked after it.
        FillVertical(cr, 15, 95, Light(p.color, 0.3), Light(p.color, -0.3));
        Set(cr, Light(p.color, -0.65));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void WeaponPicture(const CellArt& art) {
    // A negative index becomes 0 here and shows the first weapon; passed on as it is, it would
    // wrap round to the end of the table.
    const int index = std::max(0, art.Index());
    // The HUD lays the cell out past the screen's right and top edges and its frame over the middle of
    // the part on the screen: the picture and its name keep to the frame's dark inside, cut to even
    // pixels so that the half-size atlas keeps to it as well.
    const UIPosition layout;
    const engine::Rect& cell = layout.WeaponLogo;
    const engine::Rect& frame = layout.WeaponLogoBackground;
    // Picture pixels per layout unit, which convert the frame's offsets within the cell below.
    const double sx = art.w / cell.width, sy = art.h / cell.height;
    const double inset = hud_art::FrameInset(frame.width, frame.height);
    // Halving, rounding and doubling gives an even pixel, and the rounding goes inward on both
    // sides: a left edge at 7.3 becomes 8 and a right edge at 93.7 becomes 92.
    const double left = 2 * std::ceil(((frame.x - cell.x) + inset) * sx / 2);
    const double right = 2 * std::floor(((frame.xMax() - cell.x) - inset) * sx / 2);
    // Layout y grows upward and picture y downward, so the top is measured from the cell's yMax
    // down to the frame's yMax.
    const double top = 2 * std::ceil(((cell.yMax() - frame.yMax()) + inset) * sy / 2);
    const double bottom = 2 * std::floor(((cell.yMax() - frame.y) - inset) * sy / 2);
    cairo_t* cr = art.cr;
    cairo_save(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
    const double pad = 3, nameH = (bottom - top) * 0.27;
    // The weapon's own outline, not its whole box, fills the room above the name: the frame is small.
    const Look look = LookOfWeaponIndex(index);
    // The bounds start inside out, the minimum at the box's far side and the maximum at 0, so that
    // the first point taken replaces them.
    double x0 = kBoxW, y0 = kBoxH, x1 = 0, y1 = 0;
    for (const Part& p : ShapesOf(look)) {
        auto take = [&](double x, double y) {
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        };
        // The meaning of a part's numbers depends on its kind: corner points, a corner with a
        // size, or a centre with a radius.
        if (p.kind == Part::Poly)
            for (std::size_t i = 0; i + 1 < p.v.size(); i += 2)
                take(p.v[i], p.v[i + 1]);
        else if (p.kind == Part::Box)
            take(p.v[0], p.v[1]), take(p.v[0] + p.v[2], p.v[1] + p.v[3]);
        else
            take(p.v[0] - p.v[2], p.v[1] - p.v[2]), take(p.v[0] + p.v[2], p.v[1] + p.v[2]);
    }
    // Room for the pale rim drawn around the outline.
    x0 -= 3, y0 -= 3, x1 += 3, y1 += 3;
    const double roomX = left + pad, roomY = top + pad, roomW = right - left - 2 * pad;
    // Taking off 0.85 of the name's height instead of all of it lets the weapon reach slightly
    // into the name's strip. With 100 pixels of height the name has 27, the picture's room ends at
    // 74.05 and the strip begins at 70.
    const double roomH = bottom - top - 2 * pad - nameH * 0.85;
    const double scale = std::min(roomW / (x1 - x0), roomH / (y1 - y0));
    // Draw places the whole box, so the outline's own offset is subtracted to bring its edge, not
    // the box's, to the room. The size passed has the box's proportions, which makes Draw arrive
    // at the same scale and add no centring. The submachine gun spans x 17 to 215 with its rim; at
    // scale 0.5 its box starts 8.5 pixels left of the outline.
    Draw(cr, look, roomX + (roomW - (x1 - x0) * scale) / 2 - x0 * scale,
         roomY + (roomH - (y1 - y0) * scale) / 2 - y0 * scale, kBoxW * scale, kBoxH * scale);
    const char* name = NameOfWeaponIndex(index);
    const double size = FitTextSize(art.fonts.bold, name, right - left - 4 * pad, nameH - 2);
    const double width = art.fonts.bold.Advance(name, size);
    // The middle handed to Text lies half the name's width in from the right, so names of
    // different lengths end at the same place.
    Text(cr, art.fonts.bold, name, right - 2 * pad - width / 2, bottom - pad - nameH / 2, size, Hex(0xffffff),
         Hex(0x000000), size * 0.12);
    cairo_restore(cr);
}

void AssaultPicture(const CellArt& art) {
    // The margin follows the shorter side: a 200 by 100 cell gets 6 pixels all round and leaves
    // 188 by 88 for the weapon.
    const double margin = std::min(art.w, art.h) * 0.06;
    Draw(art.cr, Look::Carbine, margin, margin, art.w - 2 * margin, art.h - 2 * margin);
}

void WeaponIcon(const CellArt& art) {
    cairo_t* cr = art.cr;
    RoundedRect(cr, 3, 3, art.w - 6, art.h - 6, 10);
    FillVertical(cr, 0, art.h, Hex(0x3e4a56), Hex(0x1b2228));
    // Forgets the background's outline, which would otherwise join the next path and be stroked or
    // filled again.
    cairo_new_path(cr);
    if (art.name == "Empty") {
        RoundedRect(cr, 12, 12, art.w - 24, art.h - 24, 8);
        const double dash[] = {6, 5};
        cairo_set_dash(cr, dash, 2, 0);
        Stroke(cr, {1, 1, 1, 0.5}, 2);
        // No cairo_save surrounds this function, so the dashes are switched off by hand; left on,
        // they would break up later strokes in the same context.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
        return;
    }
    Draw(cr, LookOfWeaponIndex(std::max(0, art.Index())), 6, 6, art.w - 12, art.h - 12);
}

void Ammunition(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    // Draws one upright round in the given rectangle, the case first and the tip over it. The case
    // starts at 0.3 of the height and the tip reaches down to 0.32, so the small overlap leaves no
    // gap between them.
    auto cartridge = [cr](double x, double y, double cw, double ch, Rgb caseColor, Rgb tip) {
        RoundedRect(cr, x, y + ch * 0.3, cw, ch * 0.7, cw * 0.15);
        FillVertical(cr, y, y + ch, Light(caseColor, 0.3), Light(caseColor, -0.3));
        Stroke(cr, Hex(0x1a1208), 1);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + ch * 0.32);
        cairo_curve_to(cr, x, y + ch * 0.05, x + cw * 0.35, y, x + cw / 2, y);
        cairo_curve_to(cr, x + cw * 0.65, y, x + cw, y + ch * 0.05, x + cw, y + ch * 0.32);
        cairo_close_path(cr);
        FillVertical(cr, y, y + ch * 0.32, Light(tip, 0.3), Light(tip, -0.2));
        Stroke(cr, Hex(0x1a1208), 1);
        cairo_new_path(cr);
    };
    // Indices without a case of their own, such as 0, 1 and 7, fall to the rifle rounds.
    switch (art.Index()) {
        case 2:  // shotgun shells
            for (int k = 0; k < 2; ++k) {
                const double x = w * 0.14 + k * w * 0.38;
                RoundedRect(cr, x, h * 0.14, w * 0.32, h * 0.58, 3);
                FillVertical(cr, 0, h, Hex(0xe8473a), Hex(0x8a140c));
                Stroke(cr, Hex(0x220000), 1);
                cairo_new_path(cr);
                // The brass base starts at 0.68 of the height, above the body's end at 0.72, and
                // so hides the body's rounded lower corners.
                cairo_rectangle(cr, x, h * 0.68, w * 0.32, h * 0.18);
                FillVertical(cr, h * 0.68, h * 0.86, Hex(0xf2d27a), Hex(0x9a7420));
                Stroke(cr, Hex(0x221800), 1);
                cairo_new_path(cr);
            }
            break;
        case 3:  // a rocket
            Polygon(cr, {w * 0.5, h * 0.04, w * 0.72, h * 0.3, w * 0.64, h * 0.62, w * 0.36, h * 0.62,
                         w * 0.28, h * 0.3});
            FillVertical(cr, 0, h, Hex(0x7d8a4e), Hex(0x3e4626));
            Stroke(cr, Hex(0x151a08), 1);
            cairo_new_path(cr);
            cairo_rectangle(cr, w * 0.43, h * 0.62, w * 0.14, h * 0.26);
            Set(cr, Hex(0x4a4f55));
            cairo_fill(cr);
            // The fins come after the tube and overlap its lower end, from 0.8 to 0.88 of the
            // height.
            Polygon(cr, {w * 0.3, h * 0.96, w * 0.5, h * 0.8, w * 0.7, h * 0.96});
            Set(cr, Hex(0x2a2e33));
            cairo_fill(cr);
            break;
        case 4:  // a belt of rounds, clear of the right edge, where the upgrade row writes the count
            for (int k = 0; k < 4; ++k)
                cartridge(w * 0.06 + k * w * 0.2, h * 0.16 + k * h * 0.05, w * 0.16, h * 0.62, kBrass,
                          Hex(0xb87333));
            // Painted after the rounds, so the band lies across them and ties them together. It
            // ends at 0.86 of the width, a little past the last round's 0.82.
            cairo_rectangle(cr, w * 0.04, h * 0.6, w * 0.82, h * 0.1);
            Set(cr, Hex(0x3a3f36));
            cairo_fill(cr);
            break;
        case 5:  // an energy cell
            RoundedRect(cr, w * 0.22, h * 0.14, w * 0.56, h * 0.76, 5);
            FillVertical(cr, 0, h, Hex(0x9fefff), Hex(0x1f7f9a));
            Stroke(cr, Hex(0x062030), 1.5);
            cairo_new_path(cr);
            cairo_rectangle(cr, w * 0.38, h * 0.06, w * 0.24, h * 0.08);
            Set(cr, Hex(0x4a5058));
            cairo_fill(cr);
            Polygon(cr, {w * 0.56, h * 0.22, w * 0.36, h * 0.54, w * 0.5, h * 0.54, w * 0.42, h * 0.82,
                         w * 0.66, h * 0.46, w * 0.52, h * 0.46});
            Set(cr, Hex(0xffffff));
            cairo_fill(cr);
            break;
        case 6:  // one long heavy round
            cartridge(w * 0.32, h * 0.04, w * 0.36, h * 0.9, kBrass, Hex(0x7a7f86));
            break;
        case 8: {  // a grenade
            Circle(cr, w * 0.5, h * 0.6, w * 0.3);
            // The gradient's centre sits up and to the left of the ball's centre, which makes the
            // body look round and lit from that side.
            FillRadial(cr, w * 0.42, h * 0.52, w * 0.36, Hex(0x8a9a5a), Hex(0x2e3618));
            Stroke(cr, Hex(0x151a08), 1);
            cairo_new_path(cr);
            cairo_rectangle(cr, w * 0.4, h * 0.16, w * 0.2, h * 0.16);
            Set(cr, Hex(0x6c747c));
            cairo_fill(cr);
            // Needs no colour of its own: cairo keeps the source after a fill, so the lever takes
            // the grey set for the neck.
            cairo_rectangle(cr, w * 0.6, h * 0.2, w * 0.12, h * 0.3);
            cairo_fill(cr);
            break;
        }
        default:  // rifle rounds
            for (int k = 0; k < 3; ++k)
                cartridge(w * 0.1 + k * w * 0.28, h * 0.1, w * 0.22, h * 0.8, kBrass, Hex(0xb87333));
            break;
    }
}

namespace {

// A vest seen from the front, fitted into the rectangle.
void Vest(cairo_t* cr, double x, double y, double w, double h) {
    // The vest is drawn in a space 100 units high with x 0 on its middle line, hence the shift to
    // the rectangle's centre. It reaches 38 units to either side, so the shorter side of the
    // rectangle sets a scale at which it fits.
    const double s = std::min(w, h) / 100.0;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + (h - 100 * s) / 2);
    cairo_scale(cr, s, s);
    Polygon(cr, {-34, 10, -16, 6, -10, 20, 10, 20, 16, 6, 34, 10, 38, 40, 36, 92, -36, 92, -38, 40});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The pale rim goes down first, so the fill covers its inner half and the thin dark line then
    // marks the edge. These steps share one path, which must last until cairo_new_path.
    Stroke(cr, {0.9, 0.95, 1, 0.7}, 5);
    FillVertical(cr, 6, 92, Hex(0x5a6a48), Hex(0x2a3220));
    Stroke(cr, Hex(0x12160c), 1.5);
    cairo_new_path(cr);
    // The four pockets form one path and share one gradient from y 40 to 84, so the lower row, at
    // 66 to 80, comes out in the darker part of it.
    for (double row : {46.0, 66.0}) {
        RoundedRect(cr, -26, row, 22, 14, 3);
        RoundedRect(cr, 4, row, 22, 14, 3);
    }
    FillVertical(cr, 40, 84, Hex(0x6c7c56), Hex(0x3a4630));
    Stroke(cr, Hex(0x12160c), 1);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace

void ArmouryPicture(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h, margin = h * 0.06, nameH = h * 0.19;
    // Opaque to its rounded corners: the chooser slides its neighbours under the chosen card, and nothing
    // of theirs may show through it.
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 16);
    FillVertical(cr, 0, h, Hex(0x46525e), Hex(0x1b2228));
    Stroke(cr, Hex(0x8a98a6), 3);
    cairo_new_path(cr);
    // This one cell is chosen by its name and shows the vest; for it the index below has no
    // effect.
    const bool armour = art.name == "Armour";
    const int index = std::max(0, art.Index());
    // The shop's ribbons take the top-right corner and the name the bottom-left one; the picture keeps to
    // the middle, clear of both.
    const double pictureH = h - 2 * margin - nameH;
    if (armour)
        Vest(cr, margin, margin, w - 2 * margin, pictureH);
    else
        Draw(cr, LookOfWeaponIndex(index), margin, margin, w - 2 * margin, pictureH);
    const char* name = armour ? "ARMOR" : NameOfWeaponIndex(index);
    // Half the card's width is the limit for the name, so a long one is set smaller instead of
    // running on to the right.
    const double size = FitTextSize(art.fonts.bold, name, w * 0.5, nameH * 0.62);
    const double width = art.fonts.bold.Advance(name, size);
    Text(cr, art.fonts.bold, name, margin * 2 + width / 2, h - margin - nameH / 2, size, Hex(0xffffff),
         Hex(0x000000), size * 0.12);
}

}  // namespace weapon_art
