#include "gameui/AtlasLayout.hpp"

#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"

std::vector<AtlasLayout> UIAtlasCatalog() {
    std::vector<AtlasLayout> atlases{ButtonsTexturePosition::Layout(), DialogTexturePosition::Layout()};
    // Their tables come with the screens that use them; until then each is a blank picture of its size.
    for (const char* name : {"StartMenu", "Map", "Credits", "Vornoth"})
        atlases.push_back({name, 1024, 1024, {}});
    return atlases;
}
