#pragma once
#include <string>
#include <vector>

#include "engine/Rect.hpp"

// A named picture of an atlas, in pixels of the full-size atlas, origin top-left, y down.
struct AtlasCell {
    std::string name;
    engine::Rect rect;
};

// What an atlas holds, for the asset generator that draws its placeholder picture. The half-size "_3gs"
// variant is the same layout at half the size.
struct AtlasLayout {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<AtlasCell> cells;
};

// The shared UI atlases of the game's widgets; the HUD and the menus list their own.
std::vector<AtlasLayout> UIAtlasCatalog();
