/*
 * Lays a text over a dialog plate, adding the plate first so that the text is drawn on top.
 */
#include "menus/AvatarInfoPanel.hpp"

#include "core/AutoRect.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/AvatarUIPosition.hpp"
#include "menus/MenuPictures.hpp"

AvatarInfoPanel::AvatarInfoPanel() {
    using Dreadkin::AutoRect;
    const engine::Rect r = AvatarUIPosition().AvatarInfoPanel;
    const engine::Rect& plate = DialogTexturePosition::Get().TextBox;
    PlacePicture(background, UIResourceMgr::GetInstance().GetMaterial("Dialog"), plate, r);
    background.SetEnable(false);
    infoText.Set("font3", "", engine::Color::White());
    // The margins are 50 left and 20 right (70 in all), 10 below and 30 above (40 in all).
    infoText.SetRect(AutoRect::AutoPos(engine::Rect{r.x + 50, r.y + 10, r.width - 70, r.height - 40}));
    Add(&background);
    Add(&infoText);
}
