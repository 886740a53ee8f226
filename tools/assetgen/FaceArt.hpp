#pragma once
#include <cairo.h>

#include "CellArt.hpp"

// The characters' portraits, one look each, by AvatarType (0 the plain man to 7 the powered armour).
namespace face_art {
void Draw(cairo_t* cr, int avatar, double x, double y, double w, double h);
// "Avatar<i>" of the HUD atlas.
void Portrait(const CellArt& art);
// The armoury's character pictures, named by the characters' names.
void CharacterCard(const CellArt& art);
}  // namespace face_art
