/*
 * Drives the armoury's upgrade screen by touches and scroll events and checks what it shows
 * against the game state behind it. A test opens the screen through the hub with a set amount of
 * cash, centres an item in the scroller, taps a row where it wants another value than the first,
 * and presses the one action button. That button buys or upgrades depending on the item and the
 * row, so the checks compare cash, weapon or armour values, price plate, label and dialog after
 * each press. Tables of cases rebuild the whole game for each entry, so no cash or level carries
 * over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ArmouryFixture.hpp"
#include "GccBug105651.hpp"
#include "core/ConfigRecords.hpp"
#include "menus/MoneyDialog.hpp"
#include "menus/ShopTexturePosition.hpp"

namespace {

using Dreadkin::WeaponExistState;
using menus_test::ArmouryFixture;

// The helpers depend on their order: OpenWith first, then Choose, then a tap on a row, then Act.
// The row and the item stay selected between presses, so repeated calls of Act go on buying the
// same thing.
class WeaponUpgradeTest : public ArmouryFixture {
protected:
    // Enters the hub with `cash` and opens the screen.
    void OpenWith(int cash, const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        // The hook goes in with the hub, before the screen is opened, so the screen comes up on
        // the levels and counts it has set.
        EnterHubWithCash(cash, prepare);
        Tap(HubPanel().upgradeButton);
        // A failed ASSERT in a helper leaves only the helper; the test body that called it runs
        // on.
        ASSERT_TRUE(Upgrade().GetVisible());
    }
    // Centres the item of scroller icon `icon` (0 the armour, k + 1 weapon k) as a scroll would.
    void Choose(int icon) {
        // The scroller's own selection and the event to the screen are both needed: CentredOverlay
        // reads what the scroller draws, while the rows, the label and the price come from the
        // screen.
        Upgrade().weaponScroller->SetSelection(icon);
        Upgrade().HandleEvent(Upgrade().weaponScroller.get(), UIImageScroller::ScrollSelect,
                              static_cast<float>(icon), 0);
    }
    // Icon 0 is the armour, so the weapon at index 0 sits under icon 1.
    void Choose(const std::string& weapon) { Choose(IndexOf(weapon) + 1); }
    // The overlay over the centred icon, as the scroller draws it: null without one.
    std::optional<engine::Rect> CentredOverlay() {
        // The sign is taken to be the last sprite drawn and is recognised by the "ShopUI"
        // material. A centred icon without a sign ends the list with another material and gives
        // nullopt, as an empty list does.
        const std::vector<UISprite*> sprites = menus_test::Drawn(*Upgrade().weaponScroller);
        if (sprites.empty() ||
            sprites.back()->GetMaterial() != UIResourceMgr::GetInstance().GetMaterial("ShopUI"))
            return std::nullopt;
        return sprites.back()->GetTextureRect();
    }
    // The same button carries " UPGRADE" and " BUY"; what a press does follows from the item and
    // the row selected.
    void Act() { Tap(Upgrade().upgradeButton); }
    bool DialogShown() { return Upgrade().moneyDialog->GetVisible(); }
    std::string DialogText() { return Upgrade().moneyDialog->GetMessage().GetText(); }
    // Valid for 0 to 3. For a weapon these are damage, fire rate, accuracy and ammunition; the
    // armour uses row 0 alone.
    UpgradePanel& Row(int i) { return *Upgrade().upgradePanels[static_cast<std::size_t>(i)]; }
    CashPanel& Plate() { return Upgrade().cashPanel; }
};

TEST_F(WeaponUpgradeTest, TheScreenOpensOnTheArmour) {
    OpenWith(5000);
    // No selected weapon is how the screen stands for the armour.
    EXPECT_EQ(Upgrade().SelectedWeapon(), nullptr);
    EXPECT_EQ(Row(0).buttonText.GetText(), "ARMOR");
    EXPECT_TRUE(Row(0).selectPanelButton.GetVisible());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(Row(i).selectPanelButton.GetVisible()) << i;
    // Five of the ten star places show, one for each armour level up to the last, 5.
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(Row(0).starsBackground[static_cast<std::size_t>(s)].GetVisible(), s < 5);
    EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " UPGRADE");
    EXPECT_TRUE(Plate().costPanel.GetVisible());
    EXPECT_EQ(Plate().costText.GetText(), "-$1,000");
    EXPECT_EQ(Plate().costPanel.GetRect(), (engine::Rect{650, 170, 314, 60}));
    EXPECT_EQ(Plate().cashText.GetText(), "$5,000");
    // The scroller: the armour, then the thirteen weapons.
    EXPECT_EQ(Upgrade().weaponScroller->GetIconCount(), 14);
}

TEST_F(WeaponUpgradeTest, BuyingAWeaponGoesThroughTheTradingRules) {
    // Each row gives the cash before and after. The M4 at $1,500 is tried one dollar short and
    // with the exact price, and the Winchester leaves 3000 - 2500 = 500.
    struct Case {
        const char* weapon;
        int cash;
        const char* cost;
        const char* dialog;  // null: none
        int cashAfter;
        WeaponExistState after;
    } const cases[] = {
        // Locked even with the cash: nothing is sold.
        {"AK-47", 50000, "-$4,000", "\n\n\n          NOT UNLOCKED !", 50000, WeaponExistState::Locked},
        {"M4", 1499, "-$1,500", "\n\n\n       INSUFFICIENT MONEY !", 1499, WeaponExistState::Unlocked},
        {"M4", 1500, "-$1,500", nullptr, 0, WeaponExistState::Owned},
        {"Winchester 1200", 3000, "-$2,500", nullptr, 500, WeaponExistState::Owned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " with " + std::to_string(c.cash));
        // A fresh game for each case inside one test: this drops the one the framework or the
        // previous case set up, and the framework tears down the last. References taken earlier,
        // such as a weapon or the shop table, must be fetched again afterwards.
        TearDown();
        SetUp();
        OpenWith(c.cash);
        // The table belongs to the runtime, which SetUp made anew.
        const ShopTexturePosition& shop = ShopTexturePosition::Get();
        Choose(c.weapon);
        Dreadkin::Weapon& weapon = WeaponNamed(c.weapon);
        // Kept from before the press, because a sale changes the state that decides between the
        // locked and the buy sign.
        const WeaponExistState before = weapon.Exist();
        EXPECT_EQ(CentredOverlay(), before == WeaponExistState::Locked ? shop.LockedLogo : shop.BuyLogo);
        EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " BUY");
        EXPECT_EQ(Plate().costText.GetText(), c.cost);
        // Buying shares its button with upgrading, so the level is compared to show that a
        // purchase does not also raise the damage.
        const int levelBefore = weapon.DamageLevel();
        Act();
        EXPECT_EQ(State().GetCash(), c.cashAfter);
        EXPECT_EQ(weapon.Exist(), c.after);
        EXPECT_EQ(weapon.DamageLevel(), levelBefore);
        EXPECT_EQ(DialogShown(), c.dialog != nullptr);
        if (c.dialog) {
            EXPECT_EQ(DialogText(), c.dialog);
            // A refused sale leaves the sign as it was.
            EXPECT_EQ(CentredOverlay(), before == WeaponExistState::Locked ? shop.LockedLogo : shop.BuyLogo);
            // The close button hides it.
            Upgrade().No();
            EXPECT_FALSE(DialogShown());
        } else {
            EXPECT_EQ(CentredOverlay(), std::nullopt) << "the bought weapon's icon loses its sign";
            EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " UPGRADE");
            // After the sale the damage row is the selected one and can be touched, so the next
            // press would upgrade the new weapon.
            EXPECT_EQ(Row(0).selectPanelButton.GetState(), UIButtonBase::Pressed);
            EXPECT_TRUE(Row(0).selectPanelButton.GetEnable());
        }
    }
}

TEST_F(WeaponUpgradeTest, UpgradesRaiseTheSelectedValueForItsPrice) {
    OpenWith(10000);
    Choose("MP5");
    Dreadkin::Weapon& mp5 = WeaponNamed("MP5");
    EXPECT_EQ(Row(0).buttonText.GetText(), "DAMAGE");
    EXPECT_EQ(Row(0).currentValueText.GetText(), "12");
    EXPECT_EQ(Row(1).currentValueText.GetText(), "0.12s");
    EXPECT_EQ(Row(2).currentValueText.GetText(), "60%");
    EXPECT_EQ(Row(3).currentValueText.GetText(), "x300");
    EXPECT_EQ(Plate().costText.GetText(), "-$300");

    Act();
    // One step adds 1.2 to the 12. The price of 300 leaves 9700, and the next level costs 400.
    EXPECT_FLOAT_EQ(mp5.Damage(), 13.2f);
    EXPECT_EQ(mp5.DamageLevel(), 1);
    EXPECT_EQ(State().GetCash(), 9700);
    EXPECT_TRUE(LogContains("upgrade"));
    EXPECT_EQ(Row(0).currentValueText.GetText(), "13.2");
    EXPECT_EQ(Plate().costText.GetText(), "-$400");
    EXPECT_FALSE(DialogShown());

    // The fire-rate row: a touch selects it, the action shortens the interval.
    Tap(Row(1).selectPanelButton);
    // The selection counts from 1 here: row 1 gives 2.
    EXPECT_EQ(Upgrade().upgradeSelection, 2);
    EXPECT_EQ(Row(1).selectPanelButton.GetState(), UIButtonBase::Pressed);
    EXPECT_EQ(Row(0).selectPanelButton.GetState(), UIButtonBase::Normal);
    // This is the fire rate's first price, which happens to equal the damage price shown just
    // before; the 9300 left after the press is 9700 - 400.
    EXPECT_EQ(Plate().costText.GetText(), "-$400");
    // The damage upgrade above has already logged "upgrade", so only lines added from here on are
    // looked at.
    const std::size_t logBefore = LogLines().size();
    Act();
    EXPECT_FLOAT_EQ(mp5.AttackFrequency(), 0.11f);
    EXPECT_EQ(State().GetCash(), 9300);
    for (std::size_t i = logBefore; i < LogLines().size(); ++i)
        EXPECT_NE(LogLines()[i], "upgrade") << "only a damage upgrade is logged";

    Tap(Row(2).selectPanelButton);
    Act();
    // 60 rises by 3, and 9300 - 300 leaves 9000.
    EXPECT_FLOAT_EQ(mp5.Accuracy(), 63.0f);
    EXPECT_EQ(mp5.AccuracyLevel(), 1);
    EXPECT_EQ(State().GetCash(), 9000);
}

// Three reasons for a refusal: 299 is one dollar short of the price of 300, damage level 10 is the
// last, and a zero damage gives a zero step. Only the lack of cash opens the dialog; the other two
// are silent on the screen.
TEST_F(WeaponUpgradeTest, RefusedUpgradesChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Dreadkin::Weapon&)> prepare;
        int cash;
        bool dialog;
    } const cases[] = {
        {"too little cash", [](Dreadkin::Weapon&) {}, 299, true},
        {"the last level", [](Dreadkin::Weapon& w) { w.SetDamageLevel(10); }, 10000, false},
        // A damage of 0 makes a step of 0: the price would buy nothing.
        {"a step of 0", [](Dreadkin::Weapon& w) { w.SetDamage(0.0f); }, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The weapon is looked up inside the hook because the rebuild above has replaced the one
        // from the previous case.
        OpenWith(c.cash, [&](Dreadkin::GameState&) { c.prepare(WeaponNamed("MP5")); });
        Choose("MP5");
        Dreadkin::Weapon& mp5 = WeaponNamed("MP5");
        const float damage = mp5.Damage();
        const int level = mp5.DamageLevel();
        Act();
        EXPECT_EQ(State().GetCash(), c.cash);
        EXPECT_FLOAT_EQ(mp5.Damage(), damage);
        EXPECT_EQ(mp5.DamageLevel(), level);
        EXPECT_EQ(DialogShown(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(DialogText(), MoneyDialog::NOT_ENOUGH_CASH);
        }
    }
    // The refusal is written with a capital U, so it does not count as the "upgrade" line that a
    // damage upgrade logs.
    EXPECT_TRUE(LogContains("Upgrade of \"MP5\" refused: its step is 0"));
    EXPECT_FALSE(LogContains("upgrade"));
}

TEST_F(WeaponUpgradeTest, AtTheLastLevelTheCostPlateHidesButAmmunitionAlwaysShowsItsCost) {
    // The fire rate ends at level 5, while the damage goes on to 10. Only the fire rate is at its
    // end here, so the plate still shows a price on the damage row.
    OpenWith(10000, [](Dreadkin::GameState&) { WeaponNamed("MP5").SetFrequencyLevel(5); });
    Choose("MP5");
    EXPECT_TRUE(Plate().costPanel.GetVisible());
    Tap(Row(1).selectPanelButton);
    EXPECT_FALSE(Plate().costPanel.GetVisible());
    EXPECT_FALSE(Row(1).nextValueText.GetVisible());
    Tap(Row(3).selectPanelButton);
    EXPECT_TRUE(Plate().costPanel.GetVisible());
    // Ammunition has no levels to run out of, so its row brings the plate back, with the price of
    // one pack.
    EXPECT_EQ(Plate().costText.GetText(), "-$200");
    EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " BUY");
}

TEST_F(WeaponUpgradeTest, AmmunitionIsOnePackPerTouchUpToTheCap) {
    // A pack is 150 rounds for $200: 300 becomes 450. From 9998 the sum would be 10148, which is
    // cut to 9999 at the full price. At 9999 nothing is sold and no dialog opens; with $199 the
    // dialog does.
    struct Case {
        int bullets;
        int cash;
        int bulletsAfter;
        int cashAfter;
        bool dialog;
    } const cases[] = {
        {300, 1000, 450, 800, false},
        // At 9998 one more pack is sold; the count stops at 9999.
        {9998, 1000, 9999, 800, false},
        {9999, 1000, 9999, 1000, false},
        {300, 199, 300, 199, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullets);
        TearDown();
        SetUp();
        OpenWith(c.cash, [&](Dreadkin::GameState&) { WeaponNamed("MP5").SetBulletCount(c.bullets); });
        Choose("MP5");
        Tap(Row(3).selectPanelButton);
        // The macros enclose the joining of a literal and a std::string, for which GCC bug 105651
        // gives a false warning about overlapping memory.
        DREADKIN_GCC_BUG_105651_BEGIN
        EXPECT_EQ(Row(3).currentValueText.GetText(), "x" + std::to_string(c.bullets));
        DREADKIN_GCC_BUG_105651_END
        Act();
        EXPECT_EQ(WeaponNamed("MP5").BulletCount(), c.bulletsAfter);
        EXPECT_EQ(State().GetCash(), c.cashAfter);
        EXPECT_EQ(DialogShown(), c.dialog);
    }
}

TEST_F(WeaponUpgradeTest, TheArmourRisesToItsLastLevelAndTheBuyLabelStaysWhenScrollingBack) {
    // Exactly enough for two levels: 2500 - 1000 = 1500, then 1500 - 1500 = 0. The third press
    // finds no cash and opens the dialog.
    OpenWith(2500);
    Choose("M4");
    EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " BUY");
    Choose(0);
    // Scrolling back to the armour does not rewrite the label, so it still reads as for the M4,
    // although the press raises the armour level.
    EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " BUY");
    EXPECT_EQ(Plate().costText.GetText(), "-$1,000");
    Act();
    EXPECT_EQ(State().ArmorLevel(), 1);
    EXPECT_EQ(State().GetCash(), 1500);
    EXPECT_EQ(Plate().costText.GetText(), "-$1,500");
    Act();
    EXPECT_EQ(State().ArmorLevel(), 2);
    EXPECT_EQ(State().GetCash(), 0);
    Act();
    EXPECT_EQ(State().ArmorLevel(), 2);
    EXPECT_TRUE(DialogShown());
    // Closed here so that the last check of the dialog speaks only of the press at the last level.
    Upgrade().No();

    State().AddCash(100000);
    State().SetArmorLevel(5);
    // The level was set behind the screen's back; choosing the armour again makes the screen read
    // it and hide the plate.
    Choose(0);
    EXPECT_FALSE(Plate().costPanel.GetVisible());
    Act();
    EXPECT_EQ(State().ArmorLevel(), 5);
    EXPECT_EQ(State().GetCash(), 100000);
    EXPECT_FALSE(DialogShown());
}

TEST_F(WeaponUpgradeTest, TheSawHasNoAmmunitionRowAndOutOfRangeIconsAreIgnored) {
    OpenWith(1000);
    Choose("Chainsaw");
    EXPECT_TRUE(Row(2).selectPanelButton.GetVisible());
    EXPECT_FALSE(Row(3).selectPanelButton.GetVisible());
    // The hidden row is disabled as well.
    EXPECT_FALSE(Row(3).selectPanelButton.GetEnable());
    EXPECT_FALSE(Row(3).bulletLogo.GetVisible());

    const int chosen = Upgrade().currentWeaponIndex;
    // Fourteen icons give the indices 0 to 13. The event carries the index as a float, and one
    // outside that range must leave the choice alone.
    for (float icon : {15.0f, -1.0f, 100.0f})
        Upgrade().HandleEvent(Upgrade().weaponScroller.get(), UIImageScroller::ScrollSelect, icon, 0);
    EXPECT_EQ(Upgrade().currentWeaponIndex, chosen);
}

// The return button writes the save, hides this screen and shows the hub again.
TEST_F(WeaponUpgradeTest, LeavingSavesAndKeepsTheChoiceForTheNextVisit) {
    OpenWith(1000);
    Choose("M4");
    Tap(Upgrade().returnButton);
    EXPECT_TRUE(std::filesystem::exists(Dreadkin::GameApp::GetInstance().SaveFilePath()));
    EXPECT_FALSE(Upgrade().GetVisible());
    EXPECT_TRUE(HubPanel().GetVisible());
    Tap(HubPanel().upgradeButton);
    // Compares addresses: the screen points at the game state's own weapon.
    EXPECT_EQ(Upgrade().SelectedWeapon(), &WeaponNamed("M4"));
    EXPECT_EQ(Upgrade().upgradeButton.GetLabel().GetText(), " BUY");
}

}  // namespace
