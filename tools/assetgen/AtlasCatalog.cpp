#include "AtlasCatalog.hpp"

#include "gameui/hud/GameUITexturePosition.hpp"

std::vector<AtlasLayout> AllAtlases() {
    std::vector<AtlasLayout> atlases = UIAtlasCatalog();
    atlases.push_back(GameUITexturePosition::Layout());
    return atlases;
}
