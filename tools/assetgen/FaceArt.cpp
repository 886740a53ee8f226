/*
 * Draws the characters' faces as layered vector shapes in a square of 100 by 100 units, with y
 * running down. Draw fits that square into a given box and calls Face, which lays down the common
 * head and then adds what sets one avatar apart. Later shapes cover earlier ones, so the order of
 * calls decides what is visible. Portrait and CharacterCard find the avatar from the cell's name,
 * paint a background in its colour and clip the face to a rounded frame.
 */
#include "FaceArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "Paint.hpp"

using namespace paint;

namespace face_art {

namespace {

// The colours of one avatar. The background is used by the two cell painters, the rest by the face
// itself.
struct Look {
    Rgb background;
    Rgb skin;
    Rgb shirt;
    Rgb hair;
};

// By AvatarType.
constexpr std::array<Look, 8> kLooks{{
    {Hex(0x35506e), Hex(0xe0ac80), Hex(0x3f6fb0), Hex(0x5a3a1e)},  // the plain man
    {Hex(0x4a4030), Hex(0xf0c090), Hex(0x5a7a3a), Hex(0x6a3a18)},  // plumber
    {Hex(0x5a4e30), Hex(0xf3d0b0), Hex(0xc8b48a), Hex(0xd8b860)},  // nerd
    {Hex(0x3a6466), Hex(0xc88a5e), Hex(0xf2f4f6), Hex(0x202020)},  // doctor
    {Hex(0x6a4424), Hex(0xd89a6a), Hex(0x8a5a30), Hex(0x4a2e18)},  // cowboy
    {Hex(0x262a34), Hex(0xb07850), Hex(0x1c2026), Hex(0x101214)},  // SWAT
    {Hex(0x3e4a2a), Hex(0x9a6a48), Hex(0x56603a), Hex(0x2a2a1a)},  // marine
    {Hex(0x1a2a3a), Hex(0x9aa6b2), Hex(0x4a5a6a), Hex(0x2a3440)},  // powered armour
}};

constexpr Rgb kInk = Hex(0x1a1410);

// Shades the current path from a lighter tone at `top` to a darker one at `bottom`, then outlines
// it. The two values are y positions, so pass the shape's own extent to let the shading run over
// all of it. The path is dropped at the end so that it can't join the next shape.
void FillOutlined(cairo_t* cr, Rgb c, double top = 0, double bottom = 100) {
    FillVertical(cr, top, bottom, Light(c, 0.2), Light(c, -0.25));
    Stroke(cr, kInk, 1.4);
    cairo_new_path(cr);
}

// The eyes sit 9 units either side of the middle line at x = 50. Both pupils are shifted 0.6 to
// the right, and both brows rise to the right, so the pair is not mirrored.
void Eyes(cairo_t* cr, Rgb brow) {
    for (double x : {41.0, 59.0}) {
        Ellipse(cr, x, 45, 4.6, 3.2);
        Set(cr, Hex(0xfafafa));
        // The path must survive the fill, because the outline is drawn along the same ellipse.
        cairo_fill_preserve(cr);
        Stroke(cr, kInk, 0.8);
        cairo_new_path(cr);
        Circle(cr, x + 0.6, 45.3, 2.0);
        Set(cr, kInk);
        cairo_fill(cr);
        cairo_move_to(cr, x - 5, 39.5);
        cairo_line_to(cr, x + 5, 38.5);
        Set(cr, brow);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

// With y running down, a positive `curve` pulls the middle below the corners, which makes a smile,
// and a negative one makes a frown. The middle moves by three quarters of it: y 61 with curve 3
// reaches 63.25.
void Mouth(cairo_t* cr, double y, double curve) {
    cairo_move_to(cr, 43, y);
    cairo_curve_to(cr, 47, y + curve, 53, y + curve, 57, y);
    Set(cr, Hex(0x6a2a20));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The nose is drawn here too, at a fixed place whatever `y` is, so a face that skips Mouth has
    // no nose either.
    cairo_move_to(cr, 50, 47);
    cairo_line_to(cr, 47.5, 54);
    cairo_line_to(cr, 51, 54.5);
    Set(cr, Hex(0x000000, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Works from back to front: the shoulders, the neck over them, the ears, and the skull last. The
// skull hides the top of the neck and the inner parts of the ears.
void Head(cairo_t* cr, const Look& look) {
    // Shoulders and neck.
    cairo_move_to(cr, 6, 100);
    cairo_curve_to(cr, 10, 82, 24, 77, 38, 75);
    cairo_line_to(cr, 62, 75);
    cairo_curve_to(cr, 76, 77, 90, 82, 94, 100);
    cairo_close_path(cr);
    FillOutlined(cr, look.shirt, 70, 100);
    cairo_rectangle(cr, 42, 62, 16, 15);
    FillOutlined(cr, Light(look.skin, -0.15), 60, 80);
    for (double x : {27.5, 72.5}) {
        Ellipse(cr, x, 47, 4.5, 6);
        FillOutlined(cr, look.skin, 40, 55);
    }
    Ellipse(cr, 50, 44, 22, 25.5);
    FillOutlined(cr, look.skin, 18, 70);
}

// `avatar` indexes kLooks directly, so it must be 0 to 7; Draw clamps it before calling.
void Face(cairo_t* cr, int avatar) {
    const Look& look = kLooks[static_cast<std::size_t>(avatar)];
    Head(cr, look);
    switch (avatar) {
        case 0:  // short hair, a plain face
            cairo_move_to(cr, 28, 40);
            cairo_curve_to(cr, 26, 18, 44, 14, 52, 16);
            cairo_curve_to(cr, 66, 16, 76, 24, 72, 40);
            cairo_curve_to(cr, 66, 30, 50, 26, 28, 40);
            FillOutlined(cr, look.hair, 14, 40);
            Eyes(cr, look.hair);
            Mouth(cr, 60, 2);
            break;
        case 1:  // a knitted cap and a full beard over work clothes
            Eyes(cr, look.hair);
            cairo_move_to(cr, 29, 50);
            cairo_curve_to(cr, 28, 76, 44, 84, 50, 84);
            cairo_curve_to(cr, 56, 84, 72, 76, 71, 50);
            cairo_curve_to(cr, 64, 58, 58, 56, 50, 57);
            cairo_curve_to(cr, 42, 56, 36, 58, 29, 50);
            FillOutlined(cr, look.hair, 50, 84);
            // Comes after the beard, which would otherwise cover it.
            Mouth(cr, 64, 1);
            cairo_move_to(cr, 27, 38);
            cairo_curve_to(cr, 24, 12, 76, 12, 73, 38);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0xd06a20), 12, 38);
            // The band spans y 33 to 40 and is drawn after the eyes, so it hides most of the
            // brows.
            cairo_rectangle(cr, 26, 33, 48, 7);
            FillOutlined(cr, Hex(0xa04a10), 33, 40);
            // The bib of the overalls.
            cairo_rectangle(cr, 38, 86, 24, 14);
            cairo_rectangle(cr, 31, 78, 5, 22);
            cairo_rectangle(cr, 64, 78, 5, 22);
            FillOutlined(cr, Hex(0x7a5a34), 78, 100);
            break;
        case 2:  // parted hair, thick glasses, a bow tie
            cairo_move_to(cr, 27, 42);
            cairo_curve_to(cr, 24, 16, 60, 10, 74, 30);
            cairo_line_to(cr, 73, 40);
            cairo_curve_to(cr, 62, 28, 46, 26, 42, 24);
            cairo_curve_to(cr, 38, 30, 32, 34, 27, 42);
            FillOutlined(cr, look.hair, 14, 42);
            Eyes(cr, look.hair);
            for (double x : {41.0, 59.0}) {
                // The frames span x 33 to 49 and 51 to 67, and the short line that follows bridges
                // the gap between them.
                RoundedRect(cr, x - 8, 39, 16, 12, 3);
                Stroke(cr, Hex(0x101010), 3);
                cairo_new_path(cr);
            }
            cairo_move_to(cr, 49, 44);
            cairo_line_to(cr, 51, 44);
            Stroke(cr, Hex(0x101010), 3);
            cairo_new_path(cr);
            Mouth(cr, 61, 3);
            // The two wings narrow to a knot 2 units high at x = 50, from y 81 to 83.
            Polygon(cr, {40, 76, 50, 81, 60, 76, 60, 88, 50, 83, 40, 88});
            FillOutlined(cr, Hex(0xc02a2a), 74, 90);
            break;
        case 3:  // a surgical cap, a head mirror, a stethoscope
            Eyes(cr, look.hair);
            Mouth(cr, 61, 2);
            cairo_move_to(cr, 27, 38);
            cairo_curve_to(cr, 24, 14, 76, 14, 73, 38);
            cairo_curve_to(cr, 60, 32, 40, 32, 27, 38);
            FillOutlined(cr, Hex(0x4aa88a), 14, 38);
            Circle(cr, 50, 28, 7);
            // The light centre lies 2 units up and left of the disc's own centre, which makes the
            // disc look curved.
            FillRadial(cr, 48, 26, 8, Hex(0xffffff), Hex(0x9aa4ac));
            Stroke(cr, kInk, 1.2);
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 76);
            cairo_curve_to(cr, 34, 92, 50, 98, 52, 88);
            Stroke(cr, Hex(0x303438), 2.5);
            cairo_new_path(cr);
            // Centred on the point where the tube's curve ends, so it covers the loose end.
            Circle(cr, 52, 88, 3.5);
            FillOutlined(cr, Hex(0xb0b8c0), 84, 92);
            break;
        case 4:  // a wide hat, stubble, a neckerchief
            Eyes(cr, look.hair);
            Mouth(cr, 61, -1);
            for (int k = 0; k < 18; ++k) {
                // Eighteen dots along the jaw, at angles from 27 to 153 degrees. The first lands
                // near (34.9, 58.4), the lowest part of the arc is near y = 66, and the last
                // mirrors the first.
                const double a = M_PI * (0.15 + 0.7 * k / 17.0);
                Circle(cr, 50 - std::cos(a) * 17, 52 + std::sin(a) * 14, 0.8);
            }
            Set(cr, Hex(0x3a2414, 0.6));
            cairo_fill(cr);
            Polygon(cr, {36, 74, 64, 74, 50, 90});
            FillOutlined(cr, Hex(0xc42a20), 74, 90);
            Ellipse(cr, 50, 31, 40, 7);
            FillOutlined(cr, Hex(0x7a4a22), 24, 38);
            // The crown's flat base lies on the brim's middle line, y = 31, so the front half of
            // the brim stays visible below it.
            cairo_move_to(cr, 32, 31);
            cairo_curve_to(cr, 30, 6, 70, 6, 68, 31);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0x8a5a2a), 6, 31);
            cairo_rectangle(cr, 32, 25, 36, 4);
            FillOutlined(cr, Hex(0x3a2412), 25, 29);
            break;
        case 5:  // a helmet with a visor over a balaclava
            // Covers the face that Head has drawn, and the skin-coloured slot then opens it again.
            // The slot spans x 34 to 66, enough for both eyes, which reach from 36.4 to 63.6. It
            // needs no mouth.
            Ellipse(cr, 50, 46, 22, 24);
            FillOutlined(cr, Hex(0x202328), 22, 70);
            RoundedRect(cr, 34, 38, 32, 13, 5);
            FillOutlined(cr, look.skin, 38, 51);
            Eyes(cr, Hex(0x101214));
            cairo_move_to(cr, 24, 40);
            cairo_curve_to(cr, 20, 10, 80, 10, 76, 40);
            cairo_line_to(cr, 70, 36);
            cairo_curve_to(cr, 60, 30, 40, 30, 30, 36);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0x15181c), 10, 40);
            RoundedRect(cr, 32, 28, 36, 9, 3);
            FillVertical(cr, 28, 37, Hex(0x7ab0d8, 0.9), Hex(0x20405a, 0.9));
            Stroke(cr, kInk, 1.2);
            cairo_new_path(cr);
            cairo_rectangle(cr, 30, 84, 40, 8);
            FillOutlined(cr, Hex(0xe8e8e8), 84, 92);
            break;
        case 6:  // a green helmet, face paint
            Eyes(cr, look.hair);
            Mouth(cr, 61, 1);
            // Two stripes on each cheek, the right ones mirroring the left. They are gathered into
            // one path and stroked together after the loop.
            for (double y : {52.0, 56.0}) {
                cairo_move_to(cr, 32, y);
                cairo_line_to(cr, 42, y + 1);
                cairo_move_to(cr, 58, y + 1);
                cairo_line_to(cr, 68, y);
            }
            Stroke(cr, Hex(0x2a3a18), 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, 22, 40);
            cairo_curve_to(cr, 18, 8, 82, 8, 78, 40);
            cairo_line_to(cr, 22, 40);
            FillOutlined(cr, Hex(0x56683a), 8, 40);
            // The chin strap shows on the left side only, from the helmet's rim to below the
            // mouth.
            cairo_move_to(cr, 27, 40);
            cairo_curve_to(cr, 30, 60, 40, 66, 44, 66);
            Stroke(cr, Hex(0x3a3020), 2);
            cairo_new_path(cr);
            for (double x : {34.0, 50.0, 64.0}) {
                Ellipse(cr, x, 24, 6, 3.5);
                Set(cr, Hex(0x3a4a24));
                cairo_fill(cr);
            }
            break;
        default:  // powered armour: a closed helmet with a glowing visor
            // Wider and taller than the skull, so it hides the face; that is why neither Eyes nor
            // Mouth is called here.
            Ellipse(cr, 50, 44, 25, 28);
            FillOutlined(cr, Hex(0xb8c4ce), 16, 72);
            Polygon(cr, {28, 40, 72, 40, 66, 52, 34, 52});
            FillVertical(cr, 40, 52, Hex(0xb0ffff), Hex(0x20a0c0));
            Stroke(cr, Hex(0x0a2a34), 1.5);
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 18);
            cairo_line_to(cr, 50, 38);
            Stroke(cr, Hex(0x6a7a88), 2.5);
            cairo_new_path(cr);
            for (double x : {36.0, 64.0}) {
                cairo_rectangle(cr, x - 4, 58, 8, 8);
                FillOutlined(cr, Hex(0x5a6a78), 58, 66);
            }
            break;
    }
}

// The characters' names as the armoury's atlas names their pictures, by AvatarType.
int AvatarOfName(std::string_view name) {
    // The position in this list is the index into kLooks, so both must keep the same order. The
    // match is exact, capitals and full stops included, and other names give -1.
    static constexpr std::string_view kNames[] = {"JOE BLO", "PLUMBER", "NERD",   "DOCTOR",
                                                  "COWBOY",  "SWAT",    "MARINE", "B.E.A.F."};
    for (int i = 0; i < 8; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

}  // namespace

void Draw(cairo_t* cr, int avatar, double x, double y, double w, double h) {
    // Keeps the index inside kLooks: -1 draws avatar 0 and 12 draws avatar 7.
    avatar = std::clamp(avatar, 0, 7);
    // The shorter side sets the scale and the rest is split evenly. A box 80 wide and 120 high
    // gives 0.8, a face 80 units square, and 20 units free above and below it.
    const double scale = std::min(w, h) / 100.0;
    cairo_save(cr);
    cairo_translate(cr, x + (w - 100 * scale) / 2, y + (h - 100 * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Face(cr, avatar);
    cairo_restore(cr);
}

void Portrait(const CellArt& art) {
    // A name without a number gives -1, which becomes avatar 0. The background needs the clamped
    // value too, before Draw does its own clamping.
    const int avatar = std::clamp(art.Index(), 0, 7);
    cairo_t* cr = art.cr;
    RoundedRect(cr, 1, 1, art.w - 2, art.h - 2, 8);
    const Rgb ground = kLooks[static_cast<std::size_t>(avatar)].background;
    FillRadial(cr, art.w / 2, art.h * 0.4, art.w * 0.7, Light(ground, 0.35), Light(ground, -0.4));
    cairo_new_path(cr);
    cairo_save(cr);
    // The frame is laid again because its path was dropped after the background fill. The clip
    // ends with cairo_restore.
    RoundedRect(cr, 1, 1, art.w - 2, art.h - 2, 8);
    cairo_clip(cr);
    // The face fills the height; the shoulders run off the bottom.
    Draw(cr, avatar, 0, 2, art.w, art.h * 1.1);
    cairo_restore(cr);
}

void CharacterCard(const CellArt& art) {
    int avatar = AvatarOfName(art.name);
    if (avatar < 0) avatar = std::max(0, art.Index());
    cairo_t* cr = art.cr;
    const Rgb ground = kLooks[static_cast<std::size_t>(avatar)].background;
    RoundedRect(cr, 2, 2, art.w - 4, art.h - 4, 16);
    FillRadial(cr, art.w / 2, art.h * 0.4, art.w * 0.6, Light(ground, 0.3), Light(ground, -0.5));
    Stroke(cr, Hex(0xc8d2dc), 3);
    cairo_new_path(cr);
    cairo_save(cr);
    // The clip follows the middle of the 3 unit border. The face, drawn after the border, can
    // cover its inner half but leaves the outer half whole.
    RoundedRect(cr, 2, 2, art.w - 4, art.h - 4, 16);
    cairo_clip(cr);
    Draw(cr, avatar, 0, 6, art.w, art.h);
    cairo_restore(cr);
}

}  // namespace face_art
