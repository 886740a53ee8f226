#pragma once
#include <vector>

#include "gameui/AtlasLayout.hpp"

// Every atlas the generator draws, from the atlas tables of the widgets, the HUD and the menus.
std::vector<AtlasLayout> AllAtlases();
