#pragma once
#include <memory>
#include <vector>

#include "core/GameTypes.hpp"
#include "gameui/UIDialogEventHandler.hpp"
#include "gameui/UIImageScroller.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "menus/Avatar3DFrame.hpp"
#include "menus/AvatarInfoPanel.hpp"
#include "menus/AvatarUIPosition.hpp"
#include "menus/CashPanel.hpp"
#include "menus/MoneyDialog.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}

// The armoury's character screen (hub panel 3): a scroller of the eight characters, B.E.A.F. first and
// JOE BLO last, the centred one's model and description, and a button that buys a character for sale or
// selects an owned one to play. A purchase without enough cash opens the overlay's money dialog.
class AvatarUI : public UIPanel, public UIHandler, public UIDialogEventHandler {
public:
    static constexpr int BUTTON_NUM = 8;

    // Built hidden.
    AvatarUI();

    // Centres the character played now.
    void Show() override;
    void Hide() override;
    void UpdateLogic() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;
    void Yes() override {}
    // Hides the screen's own money dialog, which nothing shows.
    void No() override;

    // " SELECT" for an owned centred character, " BUY" otherwise.
    void SetBuyButtonText();
    void UpdateAvatarIcon();
    void UpdateCashPanel();
    void ChangeAvatarModel(int index);
    // The character type of scroller icon `icon`.
    static Dreadkin::AvatarType TypeOfIcon(int icon);

    engine::Material* arenaMenuMaterial = nullptr;
    engine::Material* avatarLogoMaterial = nullptr;
    UIImage background;
    UIClickButton returnButton;
    CashPanel cashPanel;
    std::unique_ptr<UIImageScroller> avatarScroller;
    std::vector<std::unique_ptr<UIImage>> icons;
    std::unique_ptr<MoneyDialog> moneyDialog;
    UITextButton buyButton;
    AvatarUIPosition uiPos;
    AvatarInfoPanel avatarInfoPanel;
    std::unique_ptr<Avatar3DFrame> avatarFrame;
    // The scroller icon at the centre; icon i shows the character of type 7 - i.
    int currentSelectionIndex = 0;

private:
    void BuyOrSelect();
};
