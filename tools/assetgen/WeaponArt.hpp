#pragma once
#include <cairo.h>

#include <vector>

#include "CellArt.hpp"
#include "Paint.hpp"

// Side views of the weapons, muzzle to the right, and their ammunition icons.
namespace weapon_art {

enum class Look {
    Smg,
    Carbine,
    Kalashnikov,
    Bullpup,
    PersonalDefense,
    PumpShotgun,
    WoodPumpShotgun,
    AutoShotgun,
    Gatling,
    Launcher,
    Chainsaw,
    Laser,
    Sniper
};

// The shapes of a weapon's side view in a box 240 x 100, y down, the muzzle to the right; the 3D models
// are these shapes given depth.
struct Shape {
    enum Kind { Poly, Box, Round } kind;
    std::vector<double> v;  // Poly: x, y pairs; Box: x, y, w, h, corner radius; Round: cx, cy, r
    paint::Rgb color;
};
std::vector<Shape> ShapesOf(Look look);
// Where the shooting hand holds the weapon and where its muzzle ends, in the same box.
struct Hold {
    double gripX, gripY, muzzleX;
};
Hold HoldOf(Look look);

// The picture of the weapon at `index` of the progress's weapon list as the game ships it.
Look LookOfWeaponIndex(int index);
const char* NameOfWeaponIndex(int index);
// Draws the weapon fitted into the rectangle, keeping its proportions.
void Draw(cairo_t* cr, Look look, double x, double y, double w, double h);

// "Weapon<i>" of the HUD atlas: the weapon of list index i, with its name, inside the weapon frame.
void WeaponPicture(const CellArt& art);
// "WeaponLogoAssault": the assault rifle's picture.
void AssaultPicture(const CellArt& art);
// The armoury's small square icons: the weapon of list index i.
void WeaponIcon(const CellArt& art);
// "Bullets<t>" of the "Buttons" atlas: the ammunition of weapon type t.
void Ammunition(const CellArt& art);
// "Weapon <i>" and "Armour" of the armoury atlases: the weapon of list index i, or the armour, with its
// name, on an opaque card.
void ArmouryPicture(const CellArt& art);

}  // namespace weapon_art
