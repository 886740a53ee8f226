/*
 * Shows the unlock notice and fills in the weapon's picture, finding the picture's cell by the
 * weapon's index in the game state.
 */
#include "hud/UnlockPanel.hpp"

#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUIScript.hpp"
#include "hud/GameUITexturePosition.hpp"

void UnlockPanel::Show() {
    UIPanel::Show();
    if (unlockWeaponImage) unlockWeaponImage->SetVisible(true);
}

void UnlockPanel::SetUnlockWeapon(const Dreadkin::Weapon* w) {
    // A null weapon leaves the panel as it was, with any earlier picture still in place.
    if (!w) return;
    const int index = Dreadkin::GameApp::GetInstance().GetGameState().GetWeaponIndex(w);
    if (unlockWeaponImage)
        unlockWeaponImage->SetTexture(UIResourceMgr::GetInstance().GetMaterial("GameUI"),
                                      GameUITexturePosition::WeaponLogoCell(index));
    if (unlockWeaponText) unlockWeaponText->SetVisible(true);
}

GameUIScript* UnlockPanel::GetInstance() {
    return GameUIScript::GetGameUIScript();
}
