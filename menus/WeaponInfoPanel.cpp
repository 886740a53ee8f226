/*
 * Lays out a plate, a block of values, an ammunition picture and its text, all placed relative to
 * one base rectangle. The picture starts hidden and appears with the first UpdateBulletLogo call
 * for a type other than the saw.
 */
#include "menus/WeaponInfoPanel.hpp"

#include <initializer_list>

#include "core/AutoRect.hpp"
#include "core/WeaponType.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/EquipmentUIPosition.hpp"
#include "menus/MenuPictures.hpp"

namespace {
using Dreadkin::AutoRect;
}

WeaponInfoPanel::WeaponInfoPanel() {
    const engine::Rect r = EquipmentUIPosition().WeaponInfoPanel;
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    const engine::Rect& plate = DialogTexturePosition::Get().TextBox;
    PlacePicture(background, atlases.GetMaterial("Dialog"), plate, r);
    background.SetEnable(false);
    const engine::Rect bullets = ButtonsTexturePosition::GetBulletsLogoRect(1);
    // Type 1's picture fills the image until UpdateBulletLogo replaces it. The place has to be set
    // here, because that method passes a texture and a size but no position.
    PlacePicture(bulletLogo, atlases.GetMaterial("Buttons"), bullets, {r.x + 250, r.y + 48, 44, 52});
    bulletLogo.SetVisible(false);
    bulletLogo.SetEnable(false);
    infoText.Set("font3", "", engine::Color::White());
    infoText.SetRect(AutoRect::AutoPos(engine::Rect{r.x + 50, r.y, r.width, r.height - 40}));
    bulletText.SetAlignStyle(UIText::left);
    bulletText.Set("font3", "", engine::Color::White());
    bulletText.SetRect(AutoRect::AutoPos(engine::Rect{r.x + 300, r.y - 62, 144, 152}));
    for (UIControl* child :
         std::initializer_list<UIControl*>{&background, &bulletLogo, &infoText, &bulletText})
        Add(child);
}

void WeaponInfoPanel::UpdateBulletLogo(int wTypeIndex) {
    if (wTypeIndex == static_cast<int>(Dreadkin::WeaponType::Saw)) {
        bulletLogo.SetVisible(false);
        return;
    }
    const engine::Rect bullets = ButtonsTexturePosition::GetBulletsLogoRect(wTypeIndex);
    bulletLogo.SetTexture(UIResourceMgr::GetInstance().GetMaterial("Buttons"), bullets,
                          AutoRect::AutoSize(bullets));
    // Needed because an earlier saw or a HideBulletLogo call may have left the picture hidden.
    bulletLogo.SetVisible(true);
}
