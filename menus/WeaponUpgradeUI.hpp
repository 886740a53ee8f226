#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gameui/UIDialogEventHandler.hpp"
#include "gameui/UIImageScroller.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "menus/CashPanel.hpp"
#include "menus/MoneyDialog.hpp"
#include "menus/UpgradePanel.hpp"
#include "menus/WeaponUpgradeUIPosition.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}
namespace Dreadkin {
class GameState;
class Weapon;
}  // namespace Dreadkin

// The armoury's weapon-upgrade screen (hub panel 1): a scroller of the armour and every weapon of the
// progress, four rows (damage, fire rate, accuracy, ammunition) and the action button, which buys the
// chosen weapon, its selected upgrade or a pack of ammunition, or raises the armour. Every purchase goes
// through the progress's trading rules; a refused one changes nothing and, unless the upgrade is at its
// last level or the ammunition at its cap, opens the money dialog.
class WeaponUpgradeUI : public UIPanel, public UIHandler, public UIDialogEventHandler {
public:
    static constexpr int kRowCount = 4;

    // Built hidden, with the armour chosen.
    WeaponUpgradeUI();

    // Keeps the item chosen on the last visit.
    void Show() override;
    void Hide() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;
    void Yes() override {}
    // The money dialog's close button.
    void No() override;

    void UpdateWeaponInfo();
    void InitSelection();
    void SelectPanel(int index);
    void UpdateSelectionButtonsState() { SelectPanel(upgradeSelection - 1); }
    // The chosen weapon; null while the armour is chosen.
    Dreadkin::Weapon* SelectedWeapon() const;

    engine::Material* arenaMaterial = nullptr;
    UIImage background;
    CashPanel cashPanel;
    UIClickButton returnButton;
    UITextButton upgradeButton;
    std::array<std::unique_ptr<UpgradePanel>, kRowCount> upgradePanels;
    WeaponUpgradeUIPosition uiPos;
    bool uiInited = false;
    // Index in the progress's weapon list; -1 for the armour.
    int currentWeaponIndex = -1;
    // The selected row, 1 to 4 (damage, fire rate, accuracy, ammunition).
    int upgradeSelection = 1;
    std::unique_ptr<UIImageScroller> weaponScroller;
    // The scroller's icons: the armour, then one per weapon in list order.
    std::vector<std::unique_ptr<UIImage>> icons;
    std::unique_ptr<MoneyDialog> moneyDialog;
    engine::Material* weaponUI = nullptr;
    engine::Material* weaponUI2 = nullptr;

private:
    static Dreadkin::GameState& State();
    void ShowMoneyDialog(const std::string& text);
    void UpdateArmourInfo();
    void UpdateOwnedCost(const Dreadkin::Weapon& weapon);
    void BuyChosenWeapon(Dreadkin::Weapon& weapon);
    void UpgradeChosenWeapon(Dreadkin::Weapon& weapon);
    void UpgradeArmour();
    void PlayUpgradeSound();
};
