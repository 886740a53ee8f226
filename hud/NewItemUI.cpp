/*
 * Builds the new-item panel once and fills in its content at each showing. Show asks the current
 * battle for its bonus weapon, SetUnlockWeapon turns that weapon into its index in the progress
 * and then into an atlas cell, and the base class makes the panel visible last. The picture's
 * rectangle must be set before SetUnlockWeapon runs, because the drawn size is read from it.
 */
#include "hud/NewItemUI.hpp"

#include <initializer_list>

#include "battle/GameScene.hpp"
#include "core/AutoRect.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUITexturePosition.hpp"

namespace {
using Dreadkin::AutoRect;
}

NewItemUI::NewItemUI() {
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    gameuiMaterial = atlases.GetMaterial("GameUI");
    const engine::Color white = engine::Color::White();

    dialogImage.SetTexture(atlases.GetMaterial("Dialog"), DialogTexturePosition::Get().Dialog);
    dialogImage.SetRect(AutoRect::AutoPos(uiPos.DialogImage));
    // Only the place is set here; the texture waits for SetUnlockWeapon, when the weapon is known.
    unlockWeaponImage.SetRect(AutoRect::AutoPos(uiPos.WeaponLogo));
    newitemLabel.SetTexture(atlases.GetMaterial("Buttons"), ButtonsTexturePosition::Get().Label);
    newitemLabel.SetRect(AutoRect::AutoPos(uiPos.NewItemLabel));
    newitemLabelText.SetRect(AutoRect::AutoPos(uiPos.NewItemLabelText));
    newitemLabelText.Set("font2", " NEW ITEM", white);
    cashText.SetRect(AutoRect::AutoPos(uiPos.CashText));
    cashText.Set("font1", "Cash", white);
    firstLineText.SetAlignStyle(UIText::center);
    firstLineText.SetRect(AutoRect::AutoPos(uiPos.FirstLineText));
    firstLineText.Set("font2", "", white);

    for (UIControl* child : std::initializer_list<UIControl*>{&dialogImage, &newitemLabel, &newitemLabelText,
                                                              &unlockWeaponImage, &firstLineText})
        Add(child);
    SetUIHandler(this);
    uiInited = true;
}

void NewItemUI::SetUnlockWeapon(const Dreadkin::Weapon* w) {
    if (!w) return;
    const int index = Dreadkin::GameApp::GetInstance().GetGameState().GetWeaponIndex(w);
    // The picture is drawn at the size of its place on screen rather than at the scaled cell's
    // size, so it fills that place whatever the texture scale.
    const engine::Rect& place = unlockWeaponImage.GetRect();
    unlockWeaponImage.SetTexture(gameuiMaterial, GameUITexturePosition::GetWeaponLogoRect(index),
                                 {place.width, place.height});
}

void NewItemUI::Show() {
    const Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    // Without a scene, or with no bonus weapon, null goes through and the text is still set and
    // the panel still shown.
    SetUnlockWeapon(scene ? scene->BonusWeapon() : nullptr);
    firstLineText.Set("font2", "UNLOCKED!", engine::Color::White());
    UIPanel::Show();
}
