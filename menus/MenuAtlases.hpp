#pragma once
#include <vector>

#include "gameui/AtlasLayout.hpp"

// The atlases of the start menu, the map screen and the credits, and the maker's logo, for the asset
// generator.
std::vector<AtlasLayout> MenuAtlasCatalog();
