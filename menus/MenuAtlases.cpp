#include "menus/MenuAtlases.hpp"

#include "menus/CreditsMenuUI.hpp"
#include "menus/MapUITexturePosition.hpp"
#include "menus/StartMenuTexturePosition.hpp"

std::vector<AtlasLayout> MenuAtlasCatalog() {
    return {StartMenuTexturePosition::Layout(),
            MapUITexturePosition::Layout(),
            CreditsMenuTexturePosition::Layout(),
            // The logo is one picture; the logo screen shows it through the start menu's background row.
            {"Vornoth", 1024, 1024, {{"Logo", {0, 0, 960, 640}}}}};
}
