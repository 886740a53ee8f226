#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Rect.hpp"
#include "gameui/UIDragGrid.hpp"
#include "gameui/UIImageScroller.hpp"
#include "gameui/UIPanel.hpp"
#include "menus/Avatar3DFrame.hpp"
#include "menus/CashPanel.hpp"
#include "menus/EquipmentUIPosition.hpp"
#include "menus/WeaponInfoPanel.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}
namespace Dreadkin {
class GameState;
}

// The armoury's equipment screen (hub panel 2): the three battle slots of the progress on a drag grid,
// a scroller of the owned weapons whose centred picture a long press or a sideways pull picks up to drop
// on a slot, the info plate of the centred weapon and the character holding the first slot's weapon. It
// edits the progress's battle slots and the weapons' battle marks directly.
class EquipmentUI : public UIPanel, public UIHandler {
public:
    static constexpr int SELECTION_NUM = 3;

    // Built hidden.
    EquipmentUI();

    // Refills the scroller from the weapons owned now and shows the first weapon of the list.
    void Show() override;
    void Hide() override;
    void UpdateLogic() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    // The plate of the weapon at currentSelectionWeaponIndex; empty when there is no such weapon.
    void UpdateWeaponInfo();
    void PutBattleWeapons();
    // Puts an owned weapon that is in no slot yet into slot `selectRectIndex`.
    void SelectWeapon(int weaponID, int selectRectIndex);
    // Weapons marked for battle.
    int InBattleWeaponCount() const;

    engine::Material* arenaMenuMaterial = nullptr;
    UIImage background;
    // Follows the finger while a weapon is dragged; drawn on top of everything, takes no touches.
    UIImage selectionImage;
    UIClickButton returnButton;
    CashPanel cashPanel;
    WeaponInfoPanel weaponInfoPanel;
    EquipmentUIPosition uiPos;
    bool uiInited = false;
    // Index in the progress's weapon list of the weapon the info plate shows.
    int currentSelectionWeaponIndex = 0;
    std::array<engine::Rect, SELECTION_NUM> selectionRect{};
    std::unique_ptr<UIDragGrid> battleWeaponGrid;
    std::unique_ptr<UIImageScroller> weaponScroller;
    std::vector<std::unique_ptr<UIImage>> icons;
    std::unique_ptr<Avatar3DFrame> avatarFrame;
    engine::Material* weaponUI = nullptr;

private:
    static Dreadkin::GameState& State();
    // The progress's battle slots: per slot a weapon list index, -1 for empty.
    static std::array<int, 3>& RectToWeaponMap();
    void Init();
    void FillScroller();
    // The list index of the owned weapon at the scroller's centre; -1 when there is none.
    int CentredWeaponIndex() const;
    void ShowSlotWeapon(int slot);
    int FilledSlotCount() const;
    void ChangeAvatar();
    void OnScroller(int command, float wparam, float lparam);
    void OnGrid(int command, float wparam, float lparam);

    // The scroller picked up a weapon in the touch now down (PressSelect); only then does a lift drop it.
    bool weaponPickedUp = false;
};
