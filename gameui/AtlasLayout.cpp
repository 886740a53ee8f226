/*
 * Gathers the layouts of the two shared atlases into one list by value.
 */
#include "gameui/AtlasLayout.hpp"

#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"

std::vector<AtlasLayout> UIAtlasCatalog() {
    return {ButtonsTexturePosition::Layout(), DialogTexturePosition::Layout()};
}
