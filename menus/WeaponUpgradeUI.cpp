/*
 * Turns the chosen item and row into displayed values, prices and purchases. Two numbers steer it:
 * currentWeaponIndex, which is -1 for the armour, and upgradeSelection, which is the row's index
 * plus 1. HandleEvent changes them or carries out a purchase, then UpdateWeaponInfo reads the
 * progress again and rewrites the rows and the cost. The rows, icons, scroller and dialog are
 * owned by this object and joined to the panel tree by raw pointer, so they have to live as long
 * as the tree uses them.
 */
#include "menus/WeaponUpgradeUI.hpp"

#include <fmt/format.h>

#include <initializer_list>

#include "core/AutoRect.hpp"
#include "core/ConfigRecords.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Log.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/MenuPictures.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

namespace {
using Dreadkin::AutoRect;
using Dreadkin::Weapon;
using Dreadkin::WeaponExistState;

constexpr const char* kRowNames[WeaponUpgradeUI::kRowCount] = {"DAMAGE", "FIRE RATE", "ACCURACY", "AMMO"};
constexpr int kLockedOverlay = 0;
constexpr int kBuyOverlay = 1;
constexpr int kAmmoRow = 3;
// One more pack is sold while the count is at most this; the count may pass it.
constexpr int kLastAmmoToBuy = Weapon::kMaxBullets - 1;
// Show passes this to the cash panel on each visit, in place of the layout's CostPanel row at
// (688, 56).
constexpr engine::Rect kCostPanelOnScreen{650, 170, 314, 60};

// A missing upgrade record gives 0, so a value at level 0 then counts as fully upgraded and
// UpdateOwnedCost disables its cost.
int MaxLevel(const std::optional<Dreadkin::UpgradeConfig>& conf) {
    return conf ? static_cast<int>(conf->maxLevel) : 0;
}

// With no record the factor is 0, which makes the step 0, and UpgradeChosenWeapon refuses that
// before it takes money.
float UpFactor(const std::optional<Dreadkin::UpgradeConfig>& conf) {
    return conf ? conf->upFactor : 0.0f;
}

int PackSize(const Weapon& w) {
    return w.WConf() ? w.WConf()->bullet : 0;
}
int PackPrice(const Weapon& w) {
    return w.WConf() ? w.WConf()->bulletPrice : 0;
}
int WeaponPrice(const Weapon& w) {
    return w.WConf() ? w.WConf()->price : 0;
}
}  // namespace

WeaponUpgradeUI::WeaponUpgradeUI() {
    Dreadkin::GameApp::GetInstance().Init();
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    arenaMaterial = atlases.GetMaterial("ArenaMenu");
    PlaceArmouryBackground(background, uiPos.Background);

    for (int i = 0; i < kRowCount; ++i) {
        // Rows step down by 100 but are 108 high, so neighbours overlap by 8: their y values are
        // 465, 365, 265 and 165.
        auto row = std::make_unique<UpgradePanel>(
            engine::Rect{500, 465 - 100.0f * static_cast<float>(i), 424, 108}, i);
        row->Show();
        row->SetButtonText(kRowNames[i]);
        upgradePanels[static_cast<std::size_t>(i)] = std::move(row);
    }

    PlaceReturnButton(returnButton, uiPos.ReturnButton);
    const ButtonsTexturePosition& buttonsTex = ButtonsTexturePosition::Get();
    SetUpTextButton(upgradeButton, atlases.GetMaterial("Buttons"),
                    AutoRect::AutoSize(buttonsTex.ButtonNormal), uiPos.UpgradeButton, "font2", " UPGRADE");

    // The rows must exist by now, because this writes into them. The scroller and the dialog are
    // still null, which is fine since the armour is chosen at this point and its path uses
    // neither.
    UpdateWeaponInfo();
    InitSelection();

    for (UIControl* child : std::initializer_list<UIControl*>{&background, &returnButton, &upgradeButton})
        Add(child);
    for (const auto& row : upgradePanels)
        Add(row.get());
    weaponUI = atlases.GetMaterial("Weapons");
    weaponUI2 = atlases.GetMaterial("Weapons2");

    const WeaponsLogoTexturePosition& logos = WeaponsLogoTexturePosition::Get();
    weaponScroller = std::make_unique<UIImageScroller>(AutoRect::AutoPos(engine::Rect{0, 0, 500, 640}),
                                                       AutoRect::AutoPos(engine::Rect{10, 120, 500, 440}), 1,
                                                       logos.WeaponLogoSize, ScrollerDir::Vertical, true);
    weaponScroller->SetImageSpacing(logos.WeaponLogoSpacing);
    const AvatarTexturePosition& avatarTex = AvatarTexturePosition::Get();
    engine::Material* avatar = atlases.GetMaterial("Avatar");
    weaponScroller->SetCenterFrameTexture(avatar, avatarTex.Frame);
    engine::Material* shop = atlases.GetMaterial("ShopUI");
    // The order of these two calls has to agree with kLockedOverlay, 0, and kBuyOverlay, 1, which
    // SetOverlay uses below.
    weaponScroller->AddOverlay(shop, ShopTexturePosition::Get().LockedLogo);
    weaponScroller->AddOverlay(shop, ShopTexturePosition::Get().BuyLogo);

    const auto& weapons = State().GetWeapons();
    const int weaponCount = static_cast<int>(weapons.size());
    // The armour's picture is the cell after the last weapon's.
    for (int index = -1; index < weaponCount; ++index) {
        // Starting at -1 puts the armour first in the scroller, so weapon k is icon k + 1. With 13
        // weapons the armour asks for picture 13 and the weapons for 0 to 12.
        const TexturePosInfo picture =
            WeaponsLogoTexturePosition::GetWeaponTextureRect(index < 0 ? weaponCount : index);
        auto icon = std::make_unique<UIImage>();
        icon->SetTexture(picture.m_Material, picture.m_TexRect, AutoRect::AutoSize(picture.m_TexRect));
        // The scroller gets the bare address while `icons` keeps the image alive. Moving the
        // unique_ptr into the vector does not move the image, so the address stays valid.
        weaponScroller->Add(icon.get());
        icons.push_back(std::move(icon));
    }
    Add(weaponScroller.get());
    weaponScroller->EnableScroll();
    Add(&cashPanel);
    for (int k = 0; k < weaponCount; ++k) {
        // Locked weapons get the lock, unlocked ones the buy picture, and owned ones are left
        // plain. The + 1 skips the armour's icon.
        const WeaponExistState exist = weapons[static_cast<std::size_t>(k)]->Exist();
        if (exist == WeaponExistState::Locked) weaponScroller->SetOverlay(k + 1, kLockedOverlay);
        if (exist == WeaponExistState::Unlocked) weaponScroller->SetOverlay(k + 1, kBuyOverlay);
    }
    weaponScroller->SetMaskImage(avatar, avatarTex.Mask);
    weaponScroller->Show();

    moneyDialog = std::make_unique<MoneyDialog>(UIDialog::YES_OR_NO);
    moneyDialog->SetDialogEventHandler(this);
    Add(moneyDialog.get());
    cashPanel.Show();
    uiInited = true;
    SetUIHandler(this);
    Hide();
}

Dreadkin::GameState& WeaponUpgradeUI::State() {
    return Dreadkin::GameApp::GetInstance().GetGameState();
}

// The range check is what turns the armour's -1 into null. The pointer is borrowed from the
// progress's list, so callers must not delete it or keep it beyond that weapon's life.
Weapon* WeaponUpgradeUI::SelectedWeapon() const {
    const auto& weapons = State().GetWeapons();
    if (currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(currentWeaponIndex)].get();
}

void WeaponUpgradeUI::Show() {
    cashPanel.SetCostPanelPosition(kCostPanelOnScreen);
    UIPanel::Show();
    // The values are read again on each visit, since the progress can change while the panel is
    // hidden.
    UpdateWeaponInfo();
}

void WeaponUpgradeUI::Hide() {
    UIPanel::Hide();
    // An open dialog is closed with the screen, so that it does not greet the player on the next
    // visit.
    if (moneyDialog) moneyDialog->Hide();
}

void WeaponUpgradeUI::No() {
    moneyDialog->Hide();
}

// Selects the damage row of an owned weapon and otherwise changes nothing: UpdateArmourInfo
// selects the armour's row itself, and UpdateWeaponInfo clears the selection for a weapon that is
// not owned.
void WeaponUpgradeUI::InitSelection() {
    const Weapon* weapon = SelectedWeapon();
    if (weapon && weapon->Exist() == WeaponExistState::Owned) {
        upgradeSelection = 1;
        SelectPanel(0);
    }
}

// Clears all rows first so that at most one is selected; an index outside 0 to 3 leaves none
// selected.
void WeaponUpgradeUI::SelectPanel(int index) {
    for (const auto& row : upgradePanels)
        row->Select(false);
    if (index >= 0 && index < kRowCount) upgradePanels[static_cast<std::size_t>(index)]->Select(true);
}

void WeaponUpgradeUI::UpdateWeaponInfo() {
    Weapon* weapon = SelectedWeapon();
    if (!weapon) {
        UpdateArmourInfo();
        cashPanel.SetCash(State().GetCash());
        return;
    }
    // The armour and the saw hide rows, so all four are shown again before they are filled. The
    // first row's name is also restored below, because the armour changes it to ARMOR.
    for (const auto& row : upgradePanels)
        row->VisibleAll();
    UpgradePanel& damage = *upgradePanels[0];
    damage.SetButtonText(kRowNames[0]);
    const Dreadkin::WeaponConfig* conf = weapon->WConf();
    damage.UpdateInfo(weapon->Damage(), weapon->GetNextLevelDamage(), conf ? MaxLevel(conf->damageConf) : 0,
                      weapon->DamageLevel(), 0);
    upgradePanels[1]->UpdateInfo(weapon->AttackFrequency(), weapon->GetNextLevelFrequency(),
                                 conf ? MaxLevel(conf->attackRateConf) : 0, weapon->FrequencyLevel(), 1);
    upgradePanels[2]->UpdateInfo(weapon->Accuracy(), weapon->GetNextLevelAccuracy(),
                                 conf ? MaxLevel(conf->accuracyConf) : 0, weapon->AccuracyLevel(), 2);
    upgradePanels[kAmmoRow]->UpdateInfo(fmt::format("x{}", weapon->BulletCount()),
                                        fmt::format("+{}", PackSize(*weapon)),
                                        static_cast<int>(weapon->GetWeaponType()));

    if (weapon->Exist() == WeaponExistState::Owned) {
        for (const auto& row : upgradePanels)
            row->EnableAll();
        // Set before UpdateOwnedCost, which replaces it with BUY when the ammunition row is
        // selected; in the other order that label would be lost.
        upgradeButton.SetText(" UPGRADE");
        UpdateOwnedCost(*weapon);
    } else {
        for (const auto& row : upgradePanels) {
            // A weapon that is not owned still shows its values, but no row can be chosen and the
            // cost is that of the weapon itself.
            row->DisableUpgrade();
            row->Select(false);
        }
        upgradeButton.SetText(" BUY");
        cashPanel.SetCost(WeaponPrice(*weapon));
    }
    // Has to come after the row updates above, because VisibleAll and EnableAll would bring the
    // saw's ammunition row back.
    if (weapon->GetWeaponType() == Dreadkin::WeaponType::Saw) {
        upgradePanels[kAmmoRow]->HideAll();
        upgradePanels[kAmmoRow]->DisableUpgrade();
    }
    cashPanel.SetCash(State().GetCash());
}

// Shows the price of the selected row. A level equal to the configured maximum disables the cost:
// with a maximum of 6, level 5 still shows a price and level 6 does not. Without a weapon
// configuration the maximum is taken as 0.
void WeaponUpgradeUI::UpdateOwnedCost(const Weapon& weapon) {
    const Dreadkin::WeaponConfig* conf = weapon.WConf();
    switch (upgradeSelection) {
        case 1:
            cashPanel.SetCost(weapon.GetDamageUpgradePrice());
            if (weapon.DamageLevel() == (conf ? MaxLevel(conf->damageConf) : 0)) cashPanel.DisableCost();
            break;
        case 2:
            cashPanel.SetCost(weapon.GetFrequencyUpgradePrice());
            if (weapon.FrequencyLevel() == (conf ? MaxLevel(conf->attackRateConf) : 0))
                cashPanel.DisableCost();
            break;
        case 3:
            cashPanel.SetCost(weapon.GetAccuracyUpgradePrice());
            if (weapon.AccuracyLevel() == (conf ? MaxLevel(conf->accuracyConf) : 0)) cashPanel.DisableCost();
            break;
        case 4:
            cashPanel.SetCost(PackPrice(weapon));
            upgradeButton.SetText(" BUY");
            break;
        default:
            break;
    }
}

// Borrows the first row for the armour and hides the other three. Without a player configuration
// the maximum is 0, so armour at level 0 shows no stars and its cost is disabled.
void WeaponUpgradeUI::UpdateArmourInfo() {
    for (int i = 1; i < kRowCount; ++i)
        upgradePanels[static_cast<std::size_t>(i)]->HideAll();
    UpgradePanel& armour = *upgradePanels[0];
    armour.VisibleAll();
    armour.EnableAll();
    armour.SetButtonText("ARMOR");
    armour.HideArrow();
    armour.Select(true);
    const Dreadkin::PlayerConfig* player = Dreadkin::GameApp::GetInstance().GetGameConfig().GetPlayerConfig();
    const int maxArmorLevel = player ? player->maxArmorLevel : 0;
    const Dreadkin::GameState& state = State();
    armour.UpdateInfo("", "", maxArmorLevel, state.ArmorLevel());
    cashPanel.SetCost(state.GetArmorPrice());
    if (state.ArmorLevel() == maxArmorLevel) cashPanel.DisableCost();
}

void WeaponUpgradeUI::ShowMoneyDialog(const std::string& text) {
    moneyDialog->SetText(text);
    moneyDialog->Show();
}

void WeaponUpgradeUI::PlayUpgradeSound() {
    // Without a hub instance the purchase simply stays silent.
    if (ArenaMenuUI* hub = ArenaMenuUI::GetInstance()) hub->GetAudioPlayer().PlayAudio("Upgrade");
}

void WeaponUpgradeUI::HandleEvent(UIControl* control, int command, float wparam, float /*lparam*/) {
    if (control == weaponScroller.get()) {
        if (command != UIImageScroller::ScrollSelect) return;
        // Icon 0 is the armour and becomes -1; icon 3 becomes weapon 2.
        const int index = static_cast<int>(wparam) - 1;
        // An icon outside the list is not an item to choose.
        if (index < -1 || index >= static_cast<int>(State().GetWeapons().size())) return;
        currentWeaponIndex = index;
        // Goes back to the first row, so that an ammunition selection, 4, is not carried over to a
        // saw, whose ammunition row is hidden. InitSelection comes after the update and marks the
        // row of an owned weapon.
        upgradeSelection = 1;
        UpdateWeaponInfo();
        InitSelection();
        return;
    }
    for (int i = 0; i < kRowCount; ++i) {
        if (control != upgradePanels[static_cast<std::size_t>(i)].get()) continue;
        ArenaMenuUI::PlayClickSound();
        // Stored before UpdateWeaponInfo, because the cost and the button's label there depend on
        // it.
        upgradeSelection = i + 1;
        SelectPanel(i);
        UpdateWeaponInfo();
        return;
    }
    if (control == &upgradeButton) {
        Weapon* weapon = SelectedWeapon();
        if (!weapon)
            UpgradeArmour();
        else if (weapon->Exist() != WeaponExistState::Owned)
            BuyChosenWeapon(*weapon);
        else
            UpgradeChosenWeapon(*weapon);
        // Runs after a refusal as well as a success. After a weapon is bought, this is what
        // enables its rows and changes the button from BUY to UPGRADE.
        UpdateWeaponInfo();
    } else if (control == &returnButton) {
        ArenaMenuUI::PlayClickSound();
        // Leaving by this button saves the progress, including what was bought during the visit.
        Dreadkin::GameApp::GetInstance().Save();
        Hide();
        ArenaMenuUI::ShowHubPanel();
    }
}

void WeaponUpgradeUI::BuyChosenWeapon(Weapon& weapon) {
    Dreadkin::GameState& state = State();
    switch (state.BuyWeapon(&weapon, WeaponPrice(weapon))) {
        case Dreadkin::WeaponBuyStatus::Locked:
            ShowMoneyDialog(MoneyDialog::NOT_AVAILABLE);
            break;
        case Dreadkin::WeaponBuyStatus::NotEnoughCash:
            ShowMoneyDialog(MoneyDialog::NOT_ENOUGH_CASH);
            break;
        case Dreadkin::WeaponBuyStatus::Succeed:
            PlayUpgradeSound();
            break;
    }
    // Tests ownership itself rather than the returned status. The weapon's icon then loses its
    // overlay: weapon 4 is icon 5, and -1 stands for no overlay.
    if (weapon.Exist() == WeaponExistState::Owned) {
        upgradeSelection = 1;
        SelectPanel(0);
        weaponScroller->SetOverlay(state.GetWeaponIndex(&weapon) + 1, -1);
    }
}

// Expects an owned weapon; HandleEvent sends the others to BuyChosenWeapon. Ammunition is settled
// first, as it has a count and a pack price instead of a level and a step.
void WeaponUpgradeUI::UpgradeChosenWeapon(Weapon& weapon) {
    Dreadkin::GameState& state = State();
    const Dreadkin::WeaponConfig* conf = weapon.WConf();
    if (upgradeSelection == 4) {
        if (weapon.BulletCount() > kLastAmmoToBuy) return;
        if (state.BuyBullets(&weapon, PackSize(weapon), PackPrice(weapon)))
            PlayUpgradeSound();
        else
            ShowMoneyDialog(MoneyDialog::NOT_ENOUGH_CASH);
        return;
    }
    // The selected row fills one of these and the others stay 0, so a single value is raised. The
    // step is a share of the current value: damage 20 with a factor of 0.1 gives a step of 2.
    float power = 0.0f, frequency = 0.0f, accuracy = 0.0f;
    int price = 0;
    switch (upgradeSelection) {
        case 1:
            if (weapon.IsMaxLevelDamage()) return;
            power = weapon.Damage() * (conf ? UpFactor(conf->damageConf) : 0.0f);
            price = weapon.GetDamageUpgradePrice();
            break;
        case 2:
            if (weapon.IsMaxLevelCD()) return;
            frequency = weapon.AttackFrequency() * (conf ? UpFactor(conf->attackRateConf) : 0.0f);
            price = weapon.GetFrequencyUpgradePrice();
            break;
        case 3:
            if (weapon.IsMaxLevelAccuracy()) return;
            accuracy = weapon.Accuracy() * (conf ? UpFactor(conf->accuracyConf) : 0.0f);
            price = weapon.GetAccuracyUpgradePrice();
            break;
        default:
            return;
    }
    // A step of 0 would take the price and raise nothing.
    if (power == 0.0f && frequency == 0.0f && accuracy == 0.0f) {
        engine::Log(fmt::format("Upgrade of \"{}\" refused: its step is 0", weapon.Name()));
        return;
    }
    if (!state.UpgradeWeapon(&weapon, power, frequency, accuracy, price)) {
        ShowMoneyDialog(MoneyDialog::NOT_ENOUGH_CASH);
        return;
    }
    if (upgradeSelection == 1) engine::Log("upgrade");
    PlayUpgradeSound();
}

// Charges the same GetArmorPrice that UpdateArmourInfo displays. At the maximum level it returns
// without sound or dialog; with no player configuration that maximum is 0.
void WeaponUpgradeUI::UpgradeArmour() {
    Dreadkin::GameState& state = State();
    const Dreadkin::PlayerConfig* player = Dreadkin::GameApp::GetInstance().GetGameConfig().GetPlayerConfig();
    const int maxArmorLevel = player ? player->maxArmorLevel : 0;
    if (state.ArmorLevel() == maxArmorLevel) return;
    if (state.UpgradeArmor(state.GetArmorPrice()))
        PlayUpgradeSound();
    else
        ShowMoneyDialog(MoneyDialog::NOT_ENOUGH_CASH);
}
