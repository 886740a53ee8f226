/*
 * Tells the engine which behaviours and scenes the menus provide. Kinds are registered under a
 * text name, either directly here or through the class's own Register, as MapUI does.
 */
#include "menus/MenusRegistration.hpp"

#include "engine/Content.hpp"
#include "engine/Scenes.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/MapSelectionUIScript.hpp"
#include "menus/MapUI.hpp"
#include "menus/MenuMusicScript.hpp"
#include "menus/ReviewDialogUI.hpp"
#include "menus/StartMenuUIScript.hpp"
#include "menus/TopDialogUI.hpp"
#include "menus/VornothUIScript.hpp"

void RegisterMenusKinds(engine::ComponentKinds& kinds) {
    kinds.Register<VornothUIScript>("VornothUIScript");
    StartMenuUIScript::Register(kinds);
    kinds.Register<MenuMusicScript>("MenuMusicScript");
    // Each Field ties a text name to a public member, so the scene's data can fill it; renaming a
    // member must leave the string as it is.
    kinds.Register<MapSelectionUIScript>("MapSelectionUIScript")
        .Field("skin", &MapSelectionUIScript::skin)
        .Field("infectionTexture", &MapSelectionUIScript::infectionTexture);
    MapUI::Register(kinds);
    ArenaMenuUI::Register(kinds);
    TopDialogUI::Register(kinds);
    ReviewDialogUI::Register(kinds);
}

// Registers the scenes by file name; "MapUI" is here a scene, apart from the component kind of
// that name.
void RegisterMenuScenes(engine::SceneManager& scenes) {
    // The logo screen: nothing at start-up leads to it, and it leads to the start menu.
    scenes.RegisterFile("VornothUI");
    scenes.RegisterFile("StartMenuUI");
    scenes.RegisterFile("MapUI");
    scenes.RegisterFile("ArenaMenuUI");
}
