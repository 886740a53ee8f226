/*
 * Joins the atlas layouts of the HUD, the menus, the shop, the avatars and the weapon logos into
 * one list for the asset tool, with the UI catalogue first and the menu atlases last.
 */
#include "AtlasCatalog.hpp"

#include "hud/GameUITexturePosition.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/MenuAtlases.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

std::vector<AtlasLayout> AllAtlases() {
    std::vector<AtlasLayout> atlases = UIAtlasCatalog();
    atlases.push_back(GameUITexturePosition::Layout());
    atlases.push_back(ArenaMenuTexturePosition::Layout());
    atlases.push_back(ShopTexturePosition::Layout());
    atlases.push_back(AvatarTexturePosition::Layout());
    // The layouts are moved out, which leaves the source elements spent; the list looped over must
    // not be needed afterwards.
    for (AtlasLayout& layout : WeaponsLogoTexturePosition::Layouts())
        atlases.push_back(std::move(layout));
    for (AtlasLayout& layout : MenuAtlasCatalog())
        atlases.push_back(std::move(layout));
    return atlases;
}
