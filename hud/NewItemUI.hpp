#pragma once
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

namespace engine {
class Material;
}
namespace Dreadkin {
class Weapon;
}

// The new-item panel's layout in the design space; the label and its text lie below the canvas.
struct NewItemUIPosition {
    engine::Rect DialogImage{175, 180, 610, 376};
    engine::Rect NewItemLabel{300, -320, 360, 76};
    engine::Rect NewItemLabelText{406, -320, 260, 76};
    engine::Rect RetryButton{540, 60, 356, 116};
    engine::Rect QuitButton{60, 60, 356, 116};
    engine::Rect WeaponLogo{380, 320, 194, 112};
    engine::Rect FirstLineText{0, 200, 960, 188};
    engine::Rect CashText{400, 550, 202, 87};
};

// Shown by the wave director when a won level unlocked its bonus weapon: the weapon's picture and
// "UNLOCKED!". It has no buttons; the director leaves the scene after it.
class NewItemUI : public UIPanel, public UIHandler {
public:
    NewItemUI();

    // Shows the battle's bonus weapon.
    void Show() override;
    void HandleEvent(UIControl* /*control*/, int /*command*/, float /*wparam*/, float /*lparam*/) override {}
    // The weapon's picture by its index in the progress's list; null leaves the picture as it is.
    void SetUnlockWeapon(const Dreadkin::Weapon* w);

    engine::Material* gameuiMaterial = nullptr;
    UIImage dialogImage;
    UIImage newitemLabel;
    UIText newitemLabelText;
    UIImage unlockWeaponImage;
    UIText firstLineText;
    UIText cashText;
    NewItemUIPosition uiPos;
    bool uiInited = false;
};
