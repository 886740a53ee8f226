/*
 * Paints the battle HUD's pictures with cairo, each into the cell its CellArt describes, mostly in
 * proportion to the cell's width and height. Shared helpers draw the rings, knobs, frames and
 * banners, and the public functions choose their colours and add marks on top; a few also read the
 * cell's name or index to pick a variant. Later shapes cover earlier ones, so the order of drawing
 * matters. The context's path carries over between calls: cairo_fill and cairo_stroke clear it,
 * but the Paint fills and Stroke are used as keeping it, so cairo_new_path comes before the next
 * shape.
 */
#include "HudArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.hpp"

using namespace paint;

namespace hud_art {

namespace {
constexpr Rgb kInk = Hex(0x101418);
constexpr Rgb kSteel = Hex(0x8a96a3);

// A ring centred in the cell: a see-through dark floor, a bright band and thin dark edges.
void StickRing(const CellArt& art, Rgb band) {
    cairo_t* cr = art.cr;
    // The margin of 3 leaves room for the edge line, which reaches 1 beyond r. A cell of 160 gives
    // r = 77.
    const double cx = art.w / 2, cy = art.h / 2, r = std::min(art.w, art.h) * 0.5 - 3;
    const double bandWidth = r * 0.16;
    cairo_new_path(cr);
    Circle(cr, cx, cy, r - bandWidth);
    FillRadial(cr, cx, cy, r, {0, 0, 0, 0.12}, {0, 0, 0, 0.38});
    cairo_new_path(cr);
    // A stroke spreads evenly to both sides of its path, so this radius makes the band run from r
    // - bandWidth to r.
    Circle(cr, cx, cy, r - bandWidth / 2);
    cairo_set_line_width(cr, bandWidth);
    Set(cr, WithAlpha(band, 0.85));
    cairo_stroke(cr);
    for (double edge : {r, r - bandWidth}) {
        Circle(cr, cx, cy, edge);
        Set(cr, {0, 0, 0, 0.7});
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
}

// Stacks a dark disc, a shaded face of 0.9 r that leaves the dark as a rim, and a ring. The
// gradient's centre lies up and left of the middle, so the light seems to come from there.
void Knob(const CellArt& art, Rgb face) {
    cairo_t* cr = art.cr;
    const double cx = art.w / 2, cy = art.h / 2, r = std::min(art.w, art.h) * 0.5 - 2;
    cairo_new_path(cr);
    Circle(cr, cx, cy, r);
    Set(cr, {0, 0, 0, 0.75});
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.9);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.3, Light(face, 0.55), Light(face, -0.45));
    cairo_new_path(cr);
    // The grip: a ring pressed into the face.
    Circle(cr, cx, cy, r * 0.55);
    Stroke(cr, Light(face, -0.35), r * 0.08);
    cairo_new_path(cr);
}

void Frame(const CellArt& art, double radius) {
    cairo_t* cr = art.cr;
    Plate(cr, 1, 1, art.w - 2, art.h - 2, radius, kSteel, false);
    const double inset = FrameInset(art.w, art.h);
    // The inset is taken off both sides: a cell of 100 x 80 has an inset of 11.2 and an opening of
    // 77.6 x 57.6.
    RoundedRect(cr, inset, inset, art.w - 2 * inset, art.h - 2 * inset, radius * 0.6);
    FillVertical(cr, inset, art.h - inset, Hex(0x0d1116, 0.9), Hex(0x243040, 0.9));
    cairo_new_path(cr);
}

// Fits the words to 92 percent of the width and 62 percent of the height, then draws them over the
// ribbon. The ribbon's points at mid-height lie further in than its corners, which notches both
// ends. The outline grows with the text size.
void Banner(const CellArt& art, const char* words, Rgb fill, Rgb outline) {
    cairo_t* cr = art.cr;
    const double size = FitTextSize(art.fonts.bold, words, art.w * 0.92, art.h * 0.62);
    cairo_new_path(cr);
    // A dark ribbon behind the words.
    Polygon(cr, {art.w * 0.02, art.h * 0.2, art.w * 0.98, art.h * 0.2, art.w * 0.94, art.h * 0.5,
                 art.w * 0.98, art.h * 0.8, art.w * 0.02, art.h * 0.8, art.w * 0.06, art.h * 0.5});
    Set(cr, {0, 0, 0, 0.55});
    cairo_fill(cr);
    Text(cr, art.fonts.bold, words, art.w / 2, art.h / 2, size, fill, outline, size * 0.06);
}
}  // namespace

void MoveStick(const CellArt& art) {
    StickRing(art, Hex(0xd8e2ea));
    cairo_t* cr = art.cr;
    // Four chevrons show the ways the stick moves.
    const double cx = art.w / 2, cy = art.h / 2, r = std::min(art.w, art.h) * 0.5 - 3;
    // One upward chevron is drawn at four quarter turns; save and restore keep the turns from
    // adding up. Its tip at 0.76 r stays inside the band, whose inner edge is at 0.84 r, as long
    // as r is worked out as in StickRing.
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, k * M_PI / 2);
        Polygon(cr, {-r * 0.12, -r * 0.62, 0, -r * 0.76, r * 0.12, -r * 0.62});
        Set(cr, {1, 1, 1, 0.8});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void FireStick(const CellArt& art) {
    StickRing(art, Hex(0xf07a3a));
    cairo_t* cr = art.cr;
    const double cx = art.w / 2, cy = art.h / 2, r = std::min(art.w, art.h) * 0.5 - 3;
    // Sight marks at the quarters.
    cairo_set_line_width(cr, r * 0.05);
    Set(cr, {1, 0.9, 0.8, 0.8});
    // The four marks gather in one path and are stroked together after the loop.
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.58, cy + std::sin(a) * r * 0.58);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.76, cy + std::sin(a) * r * 0.76);
    }
    cairo_stroke(cr);
}

void MoveKnob(const CellArt& art) {
    Knob(art, Hex(0xb9c4ce));
}

// Uses the same r as Knob, so that the cross, reaching 0.5 r, ends just inside the grip ring,
// whose inner edge is at 0.51 r.
void FireKnob(const CellArt& art) {
    Knob(art, Hex(0xd8442a));
    cairo_t* cr = art.cr;
    const double cx = art.w / 2, cy = art.h / 2, r = std::min(art.w, art.h) * 0.5 - 2;
    // A cross-hair on the fire knob.
    Circle(cr, cx, cy, r * 0.32);
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx + r * 0.5, cy);
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_line_to(cr, cx, cy + r * 0.5);
    Set(cr, {1, 1, 1, 0.9});
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
}

// Lays a dark trough over a lighter plate, leaving a rim 3 wide at the sides and 4 at top and
// bottom. The trough starts at 7, so HitPointBar, starting at 9, clears it by 2 in a cell of the
// same height.
void HitPointFrame(const CellArt& art) {
    cairo_t* cr = art.cr;
    RoundedRect(cr, 1, 3, art.w - 2, art.h - 6, 10);
    FillVertical(cr, 3, art.h - 3, Hex(0xaab4bf), Hex(0x4b5560));
    cairo_new_path(cr);
    RoundedRect(cr, 4, 7, art.w - 8, art.h - 14, 7);
    FillVertical(cr, 7, art.h - 7, Hex(0x080a0c, 0.92), Hex(0x2a1416, 0.92));
    cairo_new_path(cr);
}

void HitPointBar(const CellArt& art) {
    cairo_t* cr = art.cr;
    // Starts at the left edge of the cell: the HUD shows the left part of it.
    const double top = 9, bottom = art.h - 9;
    cairo_rectangle(cr, 0, top, art.w - 6, bottom - top);
    FillVertical(cr, top, bottom, Hex(0xff5a4a), Hex(0x8c0d0a));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, top + 3, art.w - 6, (bottom - top) * 0.28);
    Set(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    // Notches every tenth.
    Set(cr, {0, 0, 0, 0.28});
    for (int k = 1; k < 10; ++k) {
        // Tenths are of the bar's own length, 6 short of the cell: a width of 206 puts the notches
        // at 20, 40 and so on to 180. Each is 2 wide, centred on its tenth.
        const double x = (art.w - 6) * k / 10.0;
        cairo_rectangle(cr, x - 1, top, 2, bottom - top);
    }
    cairo_fill(cr);
}

// Takes the shorter side, so the rim is equally wide all round. Frame draws with this value too,
// so a change here moves the painted opening along with it.
double FrameInset(double w, double h) {
    return std::min(w, h) * 0.14;
}

void PortraitFrame(const CellArt& art) {
    Frame(art, 14);
}

void WeaponFrame(const CellArt& art) {
    Frame(art, 14);
}

void PauseButton(const CellArt& art) {
    cairo_t* cr = art.cr;
    const bool pressed = art.NameEndsWith("Pressed");
    Plate(cr, 1, 1, art.w - 2, art.h - 2, 10, Hex(0x3d4b5a), pressed);
    // The pause sign: two upright bars.
    const double barW = art.w * 0.12, barH = art.h * 0.5, gap = art.w * 0.08;
    // The sign sinks by one unit with the pressed plate.
    const double y = (art.h - barH) / 2 + (pressed ? 1 : 0);
    // The bars mirror each other about the middle: at a width of 100 they cover 34 to 46 and 54 to
    // 66.
    for (double x : {art.w / 2 - gap / 2 - barW, art.w / 2 + gap / 2}) {
        RoundedRect(cr, x, y, barW, barH, 2);
        Set(cr, {0, 0, 0, 0.6});
        cairo_set_line_width(cr, 3);
        // Keeps the path for the fill, which then hides the inner half of the dark line and leaves
        // 1.5 showing around the bar.
        cairo_stroke_preserve(cr);
        Set(cr, Hex(0xf2f4f6));
        cairo_fill(cr);
    }
}

void SwitchArrow(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    // The last point, at 0.32 of the width, cuts a notch into the arrow's tail.
    Polygon(cr, {w * 0.12, h * 0.18, w * 0.88, h * 0.5, w * 0.12, h * 0.82, w * 0.32, h * 0.5});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, kInk, 4);
    Set(cr, Hex(0xffd23a));
    cairo_fill(cr);
}

// Draws one arrow pointing right and mirrors it when the name contains "Left"; other names keep it
// pointing right. The origin moves to the middle of the cell first, so the mirroring turns the
// arrow in place.
void SwitchButton(const CellArt& art) {
    cairo_t* cr = art.cr;
    const bool pressed = art.NameEndsWith("Pressed");
    const bool left = art.name.find("Left") != std::string_view::npos;
    Plate(cr, 1, 1, art.w - 2, art.h - 2, 12, Hex(0x3d4b5a), pressed);
    const double w = art.w, h = art.h, s = left ? -1 : 1;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, s, 1);
    Polygon(cr, {-w * 0.18, -h * 0.25, w * 0.2, 0, -w * 0.18, h * 0.25});
    Set(cr, Hex(0xf2f4f6));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Reticle(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double cx = art.w / 2, cy = art.h / 2, r = std::min(art.w, art.h) * 0.35;
    cairo_set_line_width(cr, 3);
    Set(cr, {0.6, 1, 0.6, 0.9});
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2 + M_PI / 4;
        // Without a new sub-path cairo would join each arc to the end of the one before with a
        // straight line. Each arc spans one radian, about 57 degrees, centred on a diagonal, which
        // leaves gaps of about 33 degrees above, below and at the sides.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a - 0.5, a + 0.5);
    }
    cairo_stroke(cr);
    Circle(cr, cx, cy, 2.5);
    cairo_fill(cr);
}

void DialogPanel(const CellArt& art) {
    cairo_t* cr = art.cr;
    const double w = art.w, h = art.h;
    RoundedRect(cr, 2, 2, w - 4, h - 4, 22);
    FillVertical(cr, 0, h, Hex(0x9aa6b2), Hex(0x3c4650));
    cairo_new_path(cr);
    RoundedRect(cr, 10, 10, w - 20, h - 20, 16);
    FillVertical(cr, 10, h - 10, Hex(0x2f3b48, 0.96), Hex(0x161c23, 0.96));
    cairo_new_path(cr);
    // A thin red band along the top, above where the panels write their text, and rivets in the corners.
    RoundedRect(cr, 26, 20, w - 52, 14, 6);
    FillVertical(cr, 20, 34, Hex(0xb03a2a, 0.95), Hex(0x5c160e, 0.95));
    cairo_new_path(cr);
    for (double x : {20.0, w - 20})
        for (double y : {20.0, h - 20}) {
            // A rivet reaches x = 25 and the red band starts at 26, so the two do not touch.
            Circle(cr, x, y, 5);
            FillRadial(cr, x - 1.5, y - 1.5, 6, Hex(0xe0e6ec), Hex(0x4a525a));
            cairo_new_path(cr);
        }
}

void TextBox(const CellArt& art) {
    cairo_t* cr = art.cr;
    RoundedRect(cr, 2, 2, art.w - 4, art.h - 4, 14);
    FillVertical(cr, 0, art.h, Hex(0x7c8894), Hex(0x39424b));
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, art.w - 16, art.h - 16, 10);
    FillVertical(cr, 8, art.h - 8, Hex(0x10151a, 0.92), Hex(0x222b34, 0.92));
    cairo_new_path(cr);
}

void DayClear(const CellArt& art) {
    Banner(art, "DAY CLEAR", Hex(0xffe066), Hex(0x3a2400));
}

void GameOver(const CellArt& art) {
    Banner(art, "GAME OVER", Hex(0xff4a3a), Hex(0x1a0000));
}

void DayWord(const CellArt& art) {
    const double size = FitTextSize(art.fonts.bold, "DAY", art.w * 0.9, art.h * 0.6);
    Text(art.cr, art.fonts.bold, "DAY", art.w / 2, art.h / 2, size, Hex(0xffe066), Hex(0x2a1a00),
         size * 0.07);
}

void Digit(const CellArt& art) {
    cairo_t* cr = art.cr;
    // A negative index counts as 0, and a larger one keeps its last figure: 13 draws a 3.
    const int n = std::max(0, art.Index()) % 10;
    const std::string digit(1, static_cast<char>('0' + n));
    const double size = FitTextSize(art.fonts.bold, digit, art.w * 0.8, art.h * 0.74);
    const double width = art.fonts.bold.Advance(digit, size);
    // Centres the figure by its cap height: in a cell 100 high, a cap height of 60 puts the
    // baseline at 80 and the top at 20.
    const double baseline = art.h / 2 + art.fonts.bold.CapHeight(size) / 2;
    cairo_new_path(cr);
    art.fonts.bold.AddText(cr, digit, (art.w - width) / 2, baseline, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first, so that the fill covers its inner half and the figure keeps its full
    // shape.
    Stroke(cr, kInk, size * 0.14);
    FillVertical(cr, baseline - art.fonts.bold.CapHeight(size), baseline, Hex(0xffffff), Hex(0xffc93a));
    cairo_new_path(cr);
}

void Mask(const CellArt& art) {
    // The game dims what lies beneath; it does not hide it.
    cairo_rectangle(art.cr, 0, 0, art.w, art.h);
    Set(art.cr, {0, 0, 0, 0.55});
    cairo_fill(art.cr);
}

}  // namespace hud_art
