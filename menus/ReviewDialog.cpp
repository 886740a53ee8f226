/*
 * Lays out the yes-or-no review invitation in its constructor; what an answer does is left to the
 * handler set from outside.
 */
#include "menus/ReviewDialog.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"

ReviewDialog::ReviewDialog() : UIDialog(YES_OR_NO) {
    using Dreadkin::AutoRect;
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    const engine::Color white = engine::Color::White();
    // The picture is centred in the 960 x 640 design space: 193 + 574 + 193 = 960 and 167 + 306 +
    // 167 = 640. A new size needs a new corner.
    SetBackgroundTexture(atlases.GetMaterial("Dialog"), DialogTexturePosition::Get().Dialog,
                         AutoRect::AutoPos(engine::Rect{193, 167, 574, 306}));
    SetTextAreaOffset(AutoRect::AutoValuePos(engine::Rect{80, 70, -100, -90}));
    SetText("font2", "", white);
    const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();
    SetButtonTexture(atlases.GetMaterial("Buttons"), buttons.ButtonNormal, buttons.ButtonPressed,
                     buttons.TinySizeButton);
    SetYesButtonOffset(AutoRect::AutoValuePos(engine::Vec2{70, 0}), buttons.TinySizeButton);
    SetNoButtonOffset(AutoRect::AutoValuePos(engine::Vec2{300, 0}), buttons.TinySizeButton);
    SetYesButtonText("font2", "YES", white);
    SetNoButtonText("font2", "NO,THANKS", white);
}
