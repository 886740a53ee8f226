/*
 * Builds the dialog shown when a purchase is refused. Font and colour are set once with an empty
 * text; after that the one-argument SetText swaps the message. In YES_OR_NO mode both answer
 * buttons are blanked and a close button takes their place.
 */
#include "menus/MoneyDialog.hpp"

#include "core/AutoRect.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"

const std::string MoneyDialog::NOT_ENOUGH_CASH = "\n\n\n       INSUFFICIENT MONEY !";
const std::string MoneyDialog::NOT_AVAILABLE = "\n\n\n          NOT UNLOCKED !";

MoneyDialog::MoneyDialog(DialogMode mode) : GameDialog(mode) {
    using Dreadkin::AutoRect;
    const engine::Color white = engine::Color::White();
    SetTextAreaOffset(AutoRect::AutoValuePos(engine::Rect{80, 80, -20, -106}));
    SetText("font2", "", white);
    SetText(NOT_ENOUGH_CASH);
    // Other modes keep the controls GameDialog gave them: blanking the answers and setting up the
    // close button is done for YES_OR_NO alone.
    if (mode != YES_OR_NO) return;

    DisableNoButton();
    UITextButton& yes = *GetYesButton();
    yes.SetVisible(false);
    yes.SetEnable(false);
    // The dialog draws its answer buttons once more whatever their flags: without pictures or labels they
    // show nothing.
    for (UITextButton* button : {GetYesButton(), GetNoButton()}) {
        for (UIButtonBase::State look : {UIButtonBase::Normal, UIButtonBase::Pressed})
            button->SetTexture(look, nullptr, engine::Rect{0, 0, 0, 0});
        button->SetText("");
    }

    const ArenaMenuTexturePosition& arena = ArenaMenuTexturePosition::Get();
    SetCloseButtonTexture(UIResourceMgr::GetInstance().GetMaterial("ArenaMenu"), arena.CloseButtonNormal,
                          arena.CloseButtonPressed);
    SetCloseButtonOffset(AutoRect::AutoValuePos(engine::Vec2{-16, 224}),
                         AutoRect::AutoSize(arena.CloseButtonNormal));
}
