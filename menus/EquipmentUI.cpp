/*
 * Lets the player choose which owned weapons fill the three battle slots. HandleEvent splits the
 * events: OnScroller follows a weapon from pick-up through drag to drop and hands the drop to
 * SelectWeapon, while OnGrid swaps two slots or empties one. Between them they write straight to
 * the slot map of the game state and to the weapons' battle marks, then bring the grid pictures
 * and the 3D character into line. The constructor builds scroller, grid and character frame once;
 * Show refills the scroller on each visit.
 */
#include "menus/EquipmentUI.hpp"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/AutoRect.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/MenuPictures.hpp"
#include "menus/MenuValueText.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

namespace {
using Dreadkin::AutoRect;
using Dreadkin::Weapon;

// The slots are 150 units apart, which leaves a gap of 38 between neighbours: the first ends at 28
// + 112 = 140 and the second starts at 178.
constexpr engine::Rect kSlots[EquipmentUI::SELECTION_NUM] = {
    {28, 88, 112, 112}, {178, 88, 112, 112}, {328, 88, 112, 112}};
// Out of sight while nothing is dragged.
constexpr engine::Rect kParked{-1000, -1000, 200, 200};
// The dragged picture centred on the finger, in screen pixels.
constexpr float kDragWidth = 525.6f;
constexpr float kDragHeight = 230.4f;
// The lock sign registered on Show, an atlas rectangle used as it is: no icon shows it.
constexpr engine::Rect kShowOverlay{720, 610, 160, 75};

engine::Material* IconAtlas() {
    return UIResourceMgr::GetInstance().GetMaterial("Weapons3");
}

// Guards the casts to std::size_t further down, where a negative slot would turn into a huge
// index.
bool IsSlot(int slot) {
    return slot >= 0 && slot < EquipmentUI::SELECTION_NUM;
}
}  // namespace

EquipmentUI::EquipmentUI() {
    arenaMenuMaterial = UIResourceMgr::GetInstance().GetMaterial("ArenaMenu");
    PlaceArmouryBackground(background, uiPos.Background);
    PlaceReturnButton(returnButton, uiPos.ReturnButton);
    Add(&background);
    Add(&returnButton);
    uiInited = true;

    Init();

    selectionImage.SetEnable(false);
    selectionImage.SetRect(kParked);
    // Added after everything Init adds, because that order is what draws the dragged picture over
    // the grid and the scroller.
    Add(&selectionImage);
    UpdateWeaponInfo();
    SetUIHandler(this);
    Hide();
}

void EquipmentUI::Init() {
    for (int i = 0; i < SELECTION_NUM; ++i)
        selectionRect[static_cast<std::size_t>(i)] = AutoRect::AutoPos(kSlots[i]);
    weaponUI = UIResourceMgr::GetInstance().GetMaterial("Weapons");
    // Cells are added in slot order, so a cell number in a grid event is also the index into the
    // slot map. Each cell starts with the empty-slot picture, and PutBattleWeapons then replaces
    // it where the slot holds a weapon.
    battleWeaponGrid = std::make_unique<UIDragGrid>(0);
    const engine::Rect emptySlot =
        WeaponsLogoTexturePosition::GetWeaponIconTextureRect(WeaponsLogoTexturePosition::kEmptySlotIcon);
    for (const engine::Rect& slot : selectionRect)
        battleWeaponGrid->AddGrid(slot, IconAtlas(), emptySlot);
    // Has to come before PutBattleWeapons, which is the first step here to read the game state.
    Dreadkin::GameApp::GetInstance().Init();
    PutBattleWeapons();

    const WeaponsLogoTexturePosition& logos = WeaponsLogoTexturePosition::Get();
    // The first rectangle starts at x = 400 while the third slot ends at 328 + 112 = 440, so they
    // overlap by 40 design units. PressEnd allows for touches in that strip.
    weaponScroller = std::make_unique<UIImageScroller>(AutoRect::AutoPos(engine::Rect{400, 0, 550, 640}),
                                                       AutoRect::AutoPos(engine::Rect{440, 180, 500, 369}), 1,
                                                       logos.WeaponLogoSize, ScrollerDir::Vertical, true);
    weaponScroller->SetImageSpacing(logos.WeaponLogoSpacing);
    weaponScroller->EnableLongPress();
    FillScroller();
    Add(weaponScroller.get());
    weaponScroller->EnableScroll();

    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    engine::Material* avatar = atlases.GetMaterial("Avatar");
    const AvatarTexturePosition& avatarTex = AvatarTexturePosition::Get();
    weaponScroller->AddOverlay(atlases.GetMaterial("ShopUI"), ShopTexturePosition::Get().LockedLogo);
    weaponScroller->SetMaskImage(avatar, avatarTex.Mask);
    weaponScroller->SetCenterFrameTexture(avatar, avatarTex.Frame);
    weaponScroller->Show();
    battleWeaponGrid->Show();
    Add(battleWeaponGrid.get());

    cashPanel.Show();
    Add(&cashPanel);
    Add(&weaponInfoPanel);

    avatarFrame = Avatar3DFrame::ForPlatform({0, 200, 500, 600}, {-100.4998f, -0.6672753f, 4.420711f}, 1.3f,
                                             {-90.44982f, -0.6005478f, 4.420711f}, 1.3f * 0.85f);
    Add(avatarFrame.get());
}

Dreadkin::GameState& EquipmentUI::State() {
    return Dreadkin::GameApp::GetInstance().GetGameState();
}

std::array<int, 3>& EquipmentUI::RectToWeaponMap() {
    return State().GetRectToWeaponMap();
}

// Adds one picture per owned weapon in list order, so icon n is the n-th owned weapon, counted
// from 0. That is the number GetWeaponByOwnedIndex is given to get back to a list index: with
// weapons 0, 2 and 5 owned, icon 1 stands for weapon 2.
void EquipmentUI::FillScroller() {
    icons.clear();
    const auto& weapons = State().GetWeapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i]->Exist() != Dreadkin::WeaponExistState::Owned) continue;
        const TexturePosInfo picture = WeaponsLogoTexturePosition::GetWeaponTextureRect(static_cast<int>(i));
        auto icon = std::make_unique<UIImage>();
        icon->SetTexture(picture.m_Material, picture.m_TexRect, AutoRect::AutoSize(picture.m_TexRect));
        weaponScroller->Add(icon.get());
        // Moving the unique_ptr leaves the picture itself at its address, so the plain pointer
        // given to the scroller stays valid even when the vector grows.
        icons.push_back(std::move(icon));
    }
}

void EquipmentUI::Show() {
    currentSelectionWeaponIndex = 0;
    // A pick-up left over from an earlier visit must not turn the next lift into a drop.
    weaponPickedUp = false;
    // Emptied before FillScroller destroys the old pictures, since the scroller was given plain
    // pointers to them.
    weaponScroller->Clear();
    weaponScroller->SetImageSpacing(WeaponsLogoTexturePosition::Get().WeaponLogoSpacing);
    FillScroller();
    weaponScroller->EnableScroll();
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    weaponScroller->AddOverlay(atlases.GetMaterial("ShopUI"), kShowOverlay);
    weaponScroller->SetMaskImage(atlases.GetMaterial("Avatar"), AvatarTexturePosition::Get().Mask);
    weaponScroller->Show();

    UIPanel::Show();
    // The character screen can change who is played, so the model is set again before the frame is
    // shown.
    avatarFrame->ChangeAvatar(State().Avatar());
    avatarFrame->Show();
    cashPanel.SetCash(State().GetCash());
    UpdateWeaponInfo();
    weaponInfoPanel.Show();
}

void EquipmentUI::Hide() {
    if (avatarFrame) avatarFrame->Hide();
    weaponInfoPanel.Hide();
    UIPanel::Hide();
}

void EquipmentUI::UpdateLogic() {
    if (avatarFrame) avatarFrame->UpdateAnimation();
}

void EquipmentUI::UpdateWeaponInfo() {
    const auto& weapons = State().GetWeapons();
    // An index of -1, meaning no weapon, ends here as well as an empty list, so the access below
    // stays in range.
    if (currentSelectionWeaponIndex < 0 || currentSelectionWeaponIndex >= static_cast<int>(weapons.size())) {
        weaponInfoPanel.SetText("");
        weaponInfoPanel.SetBulletText("");
        weaponInfoPanel.HideBulletLogo();
        return;
    }
    const Weapon& w = *weapons[static_cast<std::size_t>(currentSelectionWeaponIndex)];
    const std::string info =
        fmt::format("\nDAMAGE       {}\nFIRE RATE      {}s\nACCURACY     {}%", MenuValueText(w.Damage()),
                    MenuValueText(w.AttackFrequency()), MenuValueText(w.Accuracy()));
    // A saw gets no bullet count, while another weapon with 30 bullets shows "x30".
    const bool saw = w.GetWeaponType() == Dreadkin::WeaponType::Saw;
    weaponInfoPanel.UpdateBulletLogo(static_cast<int>(w.GetWeaponType()));
    weaponInfoPanel.SetText(info);
    weaponInfoPanel.SetBulletText(saw ? std::string() : fmt::format("x{}", w.BulletCount()));
}

// Expects a filled slot, because the map entry goes unchecked into the picture lookup. Callers
// test for -1 or have just written the entry.
void EquipmentUI::ShowSlotWeapon(int slot) {
    const int weapon = RectToWeaponMap()[static_cast<std::size_t>(slot)];
    battleWeaponGrid->SetGridTexture(slot, IconAtlas(),
                                     WeaponsLogoTexturePosition::GetWeaponIconTextureRect(weapon));
}

void EquipmentUI::PutBattleWeapons() {
    for (int slot = 0; slot < SELECTION_NUM; ++slot)
        if (RectToWeaponMap()[static_cast<std::size_t>(slot)] != -1) ShowSlotWeapon(slot);
}

int EquipmentUI::InBattleWeaponCount() const {
    int count = 0;
    for (const auto& w : State().GetWeapons())
        if (w->IsSelectedForBattle()) ++count;
    return count;
}

// Counts entries of the slot map, not the battle marks that InBattleWeaponCount reads. Slots {4,
// -1, 7} give 2.
int EquipmentUI::FilledSlotCount() const {
    int count = 0;
    for (int weapon : RectToWeaponMap())
        if (weapon != -1) ++count;
    return count;
}

// Run after a slot change because the character holds the weapon of the first slot.
void EquipmentUI::ChangeAvatar() {
    avatarFrame->ChangeAvatar(State().Avatar());
}

// Input that doesn't fit leaves everything as it was, so a drop can pass on whatever
// CentredWeaponIndex returned, -1 included. With slots {0, 3, -1}, dropping weapon 5 on slot 1
// unmarks weapon 3, marks weapon 5 and leaves {0, 5, -1}.
void EquipmentUI::SelectWeapon(int weaponID, int selectRectIndex) {
    const auto& weapons = State().GetWeapons();
    if (!IsSlot(selectRectIndex) || weaponID < 0 || weaponID >= static_cast<int>(weapons.size())) return;
    Weapon& chosen = *weapons[static_cast<std::size_t>(weaponID)];
    if (chosen.Exist() != Dreadkin::WeaponExistState::Owned) return;
    std::array<int, 3>& slots = RectToWeaponMap();
    // A weapon may fill one slot only, so dropping one that is already placed changes nothing,
    // even on its own slot.
    for (int weapon : slots)
        if (weapon == weaponID) return;
    const int replaced = slots[static_cast<std::size_t>(selectRectIndex)];
    // An empty slot holds -1 and has nothing to unmark. Without this step the replaced weapon
    // would stay marked for battle while in no slot.
    if (replaced >= 0 && replaced < static_cast<int>(weapons.size()))
        weapons[static_cast<std::size_t>(replaced)]->SetIsSelectedForBattle(false);
    chosen.SetIsSelectedForBattle(true);
    slots[static_cast<std::size_t>(selectRectIndex)] = weaponID;
    ShowSlotWeapon(selectRectIndex);
    battleWeaponGrid->SetGridTexturePosition(selectRectIndex, selectRectIndex);
    ChangeAvatar();
}

int EquipmentUI::CentredWeaponIndex() const {
    return State().GetWeaponByOwnedIndex(weaponScroller->GetSelection());
}

void EquipmentUI::HandleEvent(UIControl* control, int command, float wparam, float lparam) {
    if (control == &returnButton) {
        ArenaMenuUI::PlayClickSound();
        // Until here slot changes have only edited the game state; this is the one place where the
        // screen saves them.
        Dreadkin::GameApp::GetInstance().Save();
        Hide();
        ArenaMenuUI::ShowHubPanel();
    } else if (control == weaponScroller.get()) {
        OnScroller(command, wparam, lparam);
    } else if (control == battleWeaponGrid.get()) {
        OnGrid(command, wparam, lparam);
    }
}

void EquipmentUI::OnScroller(int command, float wparam, float lparam) {
    switch (command) {
        case UIImageScroller::ScrollSelect: {
            const int icon = static_cast<int>(wparam);
            if (icon < 0 || icon >= static_cast<int>(icons.size())) return;
            currentSelectionWeaponIndex = State().GetWeaponByOwnedIndex(icon);
            UpdateWeaponInfo();
            break;
        }
        case UIImageScroller::PressSelect: {
            const int weapon = CentredWeaponIndex();
            // With no weapon at the centre weaponPickedUp stays unset, so the lift that follows
            // drops nothing.
            if (weapon < 0) return;
            const engine::Rect cell = WeaponsLogoTexturePosition::GetWeaponIconTextureRect(weapon);
            selectionImage.SetTexture(IconAtlas(), cell, AutoRect::AutoSize(cell));
            // The picture starts over the scroller's centre, and DragMove then brings it to the
            // finger.
            selectionImage.SetRect(weaponScroller->GetCenterRect());
            weaponPickedUp = true;
            break;
        }
        case UIImageScroller::DragMove:
            // Half the size is taken off to centre the picture: a finger at (600, 400) puts its
            // corner at 600 - 262.8 = 337.2 and 400 - 115.2 = 284.8.
            selectionImage.SetRect(
                {wparam - kDragWidth / 2, lparam - kDragHeight / 2, kDragWidth, kDragHeight});
            break;
        case UIImageScroller::PressEnd: {
            selectionImage.SetRect(kParked);
            // The scroller reports every lift in its drag area, which reaches over the third slot: a
            // plain tap there carried nothing and drops nothing.
            if (!std::exchange(weaponPickedUp, false)) break;
            // The slot rectangles were scaled by AutoPos in Init, so they compare directly with
            // the finger's screen position. A lift outside all three changes no slot.
            const engine::Vec2 at{wparam, lparam};
            for (int slot = 0; slot < SELECTION_NUM; ++slot) {
                if (!selectionRect[static_cast<std::size_t>(slot)].Contains(at)) continue;
                SelectWeapon(CentredWeaponIndex(), slot);
                break;
            }
            break;
        }
        default:
            break;
    }
}

void EquipmentUI::OnGrid(int command, float wparam, float lparam) {
    const int from = static_cast<int>(wparam);
    if (!IsSlot(from)) return;
    std::array<int, 3>& slots = RectToWeaponMap();
    if (command == UIDragGrid::DragExchange) {
        const int to = static_cast<int>(lparam);
        if (!IsSlot(to)) return;
        // Both weapons stay in battle, so a swap leaves the battle marks alone. Dragging slot 0 to
        // slot 1 in {2, -1, 5} gives {-1, 2, 5}: slot 0 then loses its picture and slot 1 shows
        // weapon 2.
        std::swap(slots[static_cast<std::size_t>(from)], slots[static_cast<std::size_t>(to)]);
        for (int slot : {from, to}) {
            if (slots[static_cast<std::size_t>(slot)] == -1) {
                battleWeaponGrid->HideGridTexture(slot);
            } else {
                ShowSlotWeapon(slot);
                battleWeaponGrid->SetGridTexturePosition(slot, slot);
            }
        }
        ChangeAvatar();
    } else if (command == UIDragGrid::DragOutSide) {
        // The slots themselves are counted: a save's battle marks can disagree with them.
        if (FilledSlotCount() < 2) {
            // The last weapon can't be taken out: its picture goes back to its own cell and the
            // slot map stays as it was.
            battleWeaponGrid->SetGridTexturePosition(from, from);
            return;
        }
        const int weapon = slots[static_cast<std::size_t>(from)];
        if (weapon == -1) return;
        const auto& weapons = State().GetWeapons();
        // Only an index within the list has a mark to clear. The slot is emptied either way, so an
        // entry beyond the list is removed too.
        if (weapon >= 0 && weapon < static_cast<int>(weapons.size()))
            weapons[static_cast<std::size_t>(weapon)]->SetIsSelectedForBattle(false);
        slots[static_cast<std::size_t>(from)] = -1;
        battleWeaponGrid->HideGridTexture(from);
        ChangeAvatar();
    }
}
