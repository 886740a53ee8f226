#pragma once
#include "CellArt.hpp"
#include "RgbaImage.hpp"
#include "gameui/AtlasLayout.hpp"

// The picture of an atlas at `scale` of its full size (1, or 0.5 for the "_3gs" twin), drawn from
// vectors at that size: each cell by the painter of its name (CellArt.hpp), clipped to its rectangle
// and painted over a cleared rectangle, so that a later cell that overlaps an earlier one replaces it.
// An atlas without cells is one background picture.
RgbaImage PaintAtlas(const AtlasLayout& layout, float scale, const ArtFonts& fonts);

// The battle camera's aiming cross on a transparent ground, `size` pixels square.
RgbaImage PaintReticle(int size);
// A corner mark of the lock-on area, `size` pixels square: an L whose corner is the picture's centre, its
// arms running toward the inside of the area, `right` and `down` (y down) telling which way.
RgbaImage PaintLockCorner(int size, bool right, bool down);
