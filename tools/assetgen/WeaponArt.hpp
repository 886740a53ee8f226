#pragma once
#include <cairo.h>

#include "CellArt.hpp"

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

// The picture of the weapon at `index` of the progress's weapon list as the game ships it.
Look LookOfWeaponIndex(int index);
const char* NameOfWeaponIndex(int index);
// Draws the weapon fitted into the rectangle, keeping its proportions.
void Draw(cairo_t* cr, Look look, double x, double y, double w, double h);

// "Weapon<i>" of the HUD atlas, "Weapon <i>" of the armoury atlases: the weapon of list index i.
void WeaponPicture(const CellArt& art);
// "WeaponLogoAssault": the assault rifle's picture.
void AssaultPicture(const CellArt& art);
// The armoury's small square icons: the weapon of list index i.
void WeaponIcon(const CellArt& art);
// "Bullets<t>" of the "Buttons" atlas: the ammunition of weapon type t.
void Ammunition(const CellArt& art);
// The armour's picture in the armoury.
void Armour(const CellArt& art);

}  // namespace weapon_art
