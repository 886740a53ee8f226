/*
 * Dresses a UIDialog in the game's pictures, fonts and positions. The base constructor has already
 * made the parts that the mode needs, and the code here only fills them in.
 */
#include "gameui/GameDialog.hpp"

#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "core/AutoRect.hpp"

GameDialog::GameDialog(DialogMode mode) : UIDialog(mode) {
    engine::Material* dialogMaterial = UIResourceMgr::GetInstance().GetMaterial("Dialog");
    engine::Material* buttonsMaterial = UIResourceMgr::GetInstance().GetMaterial("Buttons");
    const engine::Color white = engine::Color::White();
    // Must come before the offsets below, which are added to the background's rectangle.
    SetBackgroundTexture(dialogMaterial, DialogTexturePosition::Get().Dialog,
                         Dreadkin::AutoRect::AutoPos(engine::Rect{193, 167, 574, 306}));
    // Before scaling, the text area becomes x 273, y 237, width 474, height 216.
    SetTextAreaOffset(Dreadkin::AutoRect::AutoValuePos(engine::Rect{80, 70, -100, -90}));
    if (mode == YES_OR_NO) {
        const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();
        SetText("font2", "", white);
        SetButtonTexture(buttonsMaterial, buttons.ButtonNormal, buttons.ButtonPressed,
                         buttons.TinySizeButton);
        SetYesButtonOffset(Dreadkin::AutoRect::AutoValuePos(engine::Vec2{70, 0}), buttons.TinySizeButton);
        // Before scaling, the YES button spans 70 to 296 from the background's left edge, so NO at
        // 300 leaves a gap of 4.
        SetNoButtonOffset(Dreadkin::AutoRect::AutoValuePos(engine::Vec2{300, 0}), buttons.TinySizeButton);
        SetYesButtonText("font2", "YES", white);
        SetNoButtonText("font2", "NO", white);
    } else {
        SetTipTextOffset(Dreadkin::AutoRect::AutoValuePos(engine::Rect{180, -260, 0, 0}));
        SetTipText("font2", "TAP TO DISMISS", white);
    }
}
