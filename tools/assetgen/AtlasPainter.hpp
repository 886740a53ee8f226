#pragma once
#include "FontBaker.hpp"
#include "RgbaImage.hpp"
#include "gameui/AtlasLayout.hpp"

// The placeholder picture of an atlas at `scale` of its full size (1, or 0.5 for the "_3gs" variant):
// every cell a flat colour of its own with a dark border and, where it fits, its name; a shade cell is
// see-through black. An atlas without
// cells is one flat colour with a grid and its name.
RgbaImage PaintAtlas(const AtlasLayout& layout, float scale, const BakedFont& font);
