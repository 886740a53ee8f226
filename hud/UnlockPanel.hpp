#pragma once
#include <memory>

#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

namespace Dreadkin {
class Weapon;
}
class GameUIScript;

// A notice of an unlocked weapon or character. The HUD adds one, hidden; nothing in the game shows it,
// and its pictures and texts are not made, so Show and SetUnlockWeapon touch only those that exist.
class UnlockPanel : public UIPanel {
public:
    // Visible and enabled, with the weapon's picture.
    void Show() override;
    // The weapon's "GameUI" cell by its index in the progress's list, and its text shown.
    void SetUnlockWeapon(const Dreadkin::Weapon* w);
    // The HUD of "SceneGUI"; null when there is none.
    static GameUIScript* GetInstance();

    std::unique_ptr<UIImage> unlockWeaponImage;
    std::unique_ptr<UIText> unlockWeaponText;
    std::unique_ptr<UIImage> unlockAvatarImage;
    std::unique_ptr<UIText> unlockAvatarText;
};
