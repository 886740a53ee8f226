/*
 * Tests the screen that puts owned weapons into the three battle slots. The slots are an array of
 * weapon indices with -1 for empty, and a weapon also carries a battle mark that the screen
 * updates when it goes in or out; the model holds the weapon of the first filled slot. The
 * scroller counts icons among the owned weapons, so an icon number is not a weapon index. Some
 * tests send the scroller's and grid's events to HandleEvent directly, others use touches to check
 * that the controls produce them.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "ArmouryFixture.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

namespace {

using Dreadkin::WeaponExistState;
using menus_test::ArmouryFixture;

class EquipmentTest : public ArmouryFixture {
protected:
    // A fresh game's loadout (MP5 in slot 0, the chain saw in slot 1) with the M4 owned too, unless
    // `prepare` says otherwise; the screen opened.
    void Open(const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        EnterHub([&](Dreadkin::GameState& state) {
            WeaponNamed("M4").SetExist(WeaponExistState::Owned);
            // An empty std::function throws when called. It runs after the M4 is made owned, so a
            // test can undo that.
            if (prepare) prepare(state);
        });
        Tap(HubPanel().equipmentButton);
        ASSERT_TRUE(Equipment().GetVisible());
    }
    // Returns a copy of the slots as they are at the call. MP5 is 0, M4 is 1 and the chain saw is
    // 8.
    std::array<int, 3> Slots() { return State().GetRectToWeaponMap(); }
    void Scroller(int command, float wparam, float lparam = 0) {
        Equipment().HandleEvent(Equipment().weaponScroller.get(), command, wparam, lparam);
    }
    void Grid(int command, float wparam, float lparam = 0) {
        Equipment().HandleEvent(Equipment().battleWeaponGrid.get(), command, wparam, lparam);
    }
    // Centres the owned weapon at `icon` as a scroll would.
    void Centre(int icon) {
        Equipment().weaponScroller->SetSelection(icon);
        Scroller(UIImageScroller::ScrollSelect, static_cast<float>(icon));
    }
    // Picks up the centred weapon and lets it go at (x, y).
    void DropAt(float x, float y) {
        Scroller(UIImageScroller::PressSelect, 0);
        Scroller(UIImageScroller::PressEnd, x, y);
    }
    bool Selected(const std::string& name) { return WeaponNamed(name).IsSelectedForBattle(); }
};

TEST_F(EquipmentTest, TheScreenShowsTheLoadoutAndTheOwnedWeapons) {
    Open();
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    // MP5, M4 and the chain saw, in list order.
    EXPECT_EQ(Equipment().weaponScroller->GetIconCount(), 3);
    // Slots are 112 wide with a step of 150, so they start at x = 28, 178 and 328 with gaps of 38
    // between them.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Equipment().selectionRect[static_cast<std::size_t>(slot)],
                  (engine::Rect{28 + 150.0f * static_cast<float>(slot), 88, 112, 112}));
    EXPECT_EQ(Equipment().weaponInfoPanel.infoText.GetText(),
              "\nDAMAGE       12\nFIRE RATE      0.12s\nACCURACY     60%");
    EXPECT_EQ(Equipment().weaponInfoPanel.bulletText.GetText(), "x300");
    EXPECT_TRUE(Equipment().weaponInfoPanel.bulletLogo.GetVisible());
    EXPECT_EQ(GunInHand(*Equipment().avatarFrame), "Gun_MP5");

    // Icon 2 is the third owned weapon, the chain saw, whose weapon index is 8. It shows no
    // ammunition, so the count is empty and the picture hidden.
    Centre(2);
    EXPECT_EQ(Equipment().currentSelectionWeaponIndex, 8);
    EXPECT_EQ(Equipment().weaponInfoPanel.infoText.GetText(),
              "\nDAMAGE       40\nFIRE RATE      0.3s\nACCURACY     100%");
    EXPECT_EQ(Equipment().weaponInfoPanel.bulletText.GetText(), "");
    EXPECT_FALSE(Equipment().weaponInfoPanel.bulletLogo.GetVisible());
}

TEST_F(EquipmentTest, TheDraggedPictureFollowsTheFingerAndLandsOnTheSlotUnderIt) {
    Open();
    Centre(1);
    Scroller(UIImageScroller::PressSelect, 1);
    UIImage& dragged = Equipment().selectionImage;
    EXPECT_EQ(dragged.GetRect(), Equipment().weaponScroller->GetCenterRect());
    EXPECT_EQ(TextureRect(dragged), WeaponsLogoTexturePosition::GetWeaponIconTextureRect(1));
    Scroller(UIImageScroller::DragMove, 500, 300);
    const engine::Rect at = dragged.GetRect();
    // The picture is 1.2 times the 438 by 192 cell, centred on the finger: 438 * 1.2 = 525.6 and
    // 500 - 525.6 / 2 = 237.2; 192 * 1.2 = 230.4 and 300 - 230.4 / 2 = 184.8.
    EXPECT_FLOAT_EQ(at.x, 237.2f);
    EXPECT_FLOAT_EQ(at.y, 184.8f);
    EXPECT_FLOAT_EQ(at.width, 525.6f);
    EXPECT_FLOAT_EQ(at.height, 230.4f);

    // The slot's right edge is outside it.
    Scroller(UIImageScroller::PressEnd, 140, 88);
    // The first slot spans x from 28 up to but not including 28 + 112 = 140. The missed lift still
    // ends the drag and parks the picture off the canvas.
    EXPECT_EQ(dragged.GetRect(), (engine::Rect{-1000, -1000, 200, 200}));
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    EXPECT_FALSE(Selected("M4"));
    // Its bottom-left corner is inside: the M4 replaces the MP5.
    DropAt(28, 88);
    EXPECT_EQ(Slots(), (std::array<int, 3>{1, 8, -1}));
    EXPECT_TRUE(Selected("M4"));
    EXPECT_FALSE(Selected("MP5"));
    EXPECT_EQ(GunInHand(*Equipment().avatarFrame), "Gun_M4");
    // A weapon already in a slot goes in no other.
    DropAt(384, 144);
    // The drop was at the centre of the third slot, 328 + 56 and 88 + 56, which stays empty
    // because the M4 is in slot 0.
    EXPECT_EQ(Slots(), (std::array<int, 3>{1, 8, -1}));
}

TEST_F(EquipmentTest, ALongPressOnTheCentredPictureCarriesItToASlot) {
    Open();
    Centre(1);
    StepFrames(30);
    const engine::Vec2 centre = Equipment().weaponScroller->GetCenterRect().center();
    runtime->input().TouchDown(3, centre);
    StepFrames(75);
    runtime->input().TouchMove(3, {300, 200});
    StepFrames(2);
    // -1000 is the parked position, so another x means that a drag is under way.
    EXPECT_NE(Equipment().selectionImage.GetRect().x, -1000.0f) << "the picture follows the finger";
    runtime->input().TouchMove(3, {384, 144});
    StepFrames(2);
    runtime->input().TouchUp(3);
    StepFrames(2);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, 1}));
    EXPECT_TRUE(Selected("M4"));
}

// The scroller's drag area reaches over the third slot and reports every lift: only a lift that ends a
// pick-up of the same touch drops a weapon.
TEST_F(EquipmentTest, ATapOverASlotPicksNothingUpAndDropsNothing) {
    Open();
    Centre(1);
    StepFrames(30);
    Tap(engine::Vec2{420, 150});
    StepFrames(2);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    EXPECT_FALSE(Selected("M4"));

    Scroller(UIImageScroller::PressEnd, 384, 144);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    // A pick-up counts for its own touch only.
    DropAt(28, 300);
    // The drop before missed the slots, with y = 300 above their top of 200, and used up its
    // pick-up, so this second lift does nothing.
    Scroller(UIImageScroller::PressEnd, 384, 144);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    EXPECT_FALSE(Selected("M4"));
}

TEST_F(EquipmentTest, OnlyTheCentredOwnedWeaponIsEquipped) {
    // The first weapon of the list is not owned: right after Show the plate still shows it, but a drop
    // takes the owned weapon at the centre.
    Open([](Dreadkin::GameState& state) {
        WeaponNamed("MP5").SetExist(WeaponExistState::Unlocked);
        WeaponNamed("MP5").SetIsSelectedForBattle(false);
        state.GetRectToWeaponMap() = {-1, 8, -1};
    });
    EXPECT_EQ(Equipment().currentSelectionWeaponIndex, 0);
    DropAt(384, 144);
    // The list holds the M4 and the chain saw, so icon 0 is the M4: weapon 1 goes in, not the 0
    // that currentSelectionWeaponIndex still says.
    EXPECT_EQ(Slots(), (std::array<int, 3>{-1, 8, 1}));
    EXPECT_FALSE(Selected("MP5"));

    // Slot 0 is empty and in range, so the refusal comes from the AK-47 not being owned.
    Equipment().SelectWeapon(IndexOf("AK-47"), 0);
    EXPECT_EQ(Slots(), (std::array<int, 3>{-1, 8, 1}));
    EXPECT_FALSE(Selected("AK-47"));
}

TEST_F(EquipmentTest, ASlotIsEmptiedOnlyWhileAnotherIsFilled) {
    struct Case {
        const char* what;
        std::array<int, 3> slots;
        // Set apart from the slots, so that a mark with no slot behind it can be tried.
        bool sawMarked;
        int from;
        std::array<int, 3> after;
        bool mp5MarkedAfter;
        const char* gunAfter;
    } const cases[] = {
        {"two filled", {0, 8, -1}, true, 0, {-1, 8, -1}, false, "Gun_Chainsaw"},
        {"one filled", {0, -1, -1}, false, 0, {0, -1, -1}, true, "Gun_MP5"},
        // A save's battle marks can disagree with the slots: the slots count, so the last weapon stays.
        {"one filled, two marked", {0, -1, -1}, true, 0, {0, -1, -1}, true, "Gun_MP5"},
        {"an empty slot", {-1, 8, 0}, true, 0, {-1, 8, 0}, true, "Gun_Chainsaw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Open([&](Dreadkin::GameState& state) {
            state.GetRectToWeaponMap() = c.slots;
            WeaponNamed("Chainsaw").SetIsSelectedForBattle(c.sawMarked);
        });
        Grid(UIDragGrid::DragOutSide, static_cast<float>(c.from));
        EXPECT_EQ(Slots(), c.after);
        EXPECT_EQ(Selected("MP5"), c.mp5MarkedAfter);
        // With {-1, 8, 0} the first filled slot is slot 1, so the model holds the chain saw and
        // not the MP5 in slot 2.
        EXPECT_EQ(GunInHand(*Equipment().avatarFrame), c.gunAfter);
    }
}

TEST_F(EquipmentTest, ExchangingSlotsMovesTheWeaponsAndTheModelFollows) {
    Open();
    // An exchange with an empty slot is a move: 0 and -1 change places. No weapon leaves the
    // loadout, so the marks stay.
    Grid(UIDragGrid::DragExchange, 0, 2);
    EXPECT_EQ(Slots(), (std::array<int, 3>{-1, 8, 0}));
    EXPECT_TRUE(Selected("MP5"));
    EXPECT_TRUE(Selected("Chainsaw"));
    EXPECT_EQ(GunInHand(*Equipment().avatarFrame), "Gun_Chainsaw");
    Grid(UIDragGrid::DragExchange, 2, 0);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    EXPECT_EQ(GunInHand(*Equipment().avatarFrame), "Gun_MP5");
}

TEST_F(EquipmentTest, EventValuesOutsideTheirRangeAreIgnored) {
    Open();
    // Slots run from 0 to 2 and, with three owned weapons, icons do too, so 3, 5, -1 and -2 all
    // fall outside.
    Grid(UIDragGrid::DragExchange, 0, 3);
    Grid(UIDragGrid::DragExchange, -1, 0);
    Grid(UIDragGrid::DragOutSide, 5);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
    Scroller(UIImageScroller::ScrollSelect, 3);
    Scroller(UIImageScroller::ScrollSelect, -2);
    EXPECT_EQ(Equipment().currentSelectionWeaponIndex, 0);
    // The M4 is owned and in no slot, so the slot number 3 alone is the reason to refuse.
    Equipment().SelectWeapon(1, 3);
    EXPECT_EQ(Slots(), (std::array<int, 3>{0, 8, -1}));
}

TEST_F(EquipmentTest, WithNothingToShowThePlateStaysEmpty) {
    Open();
    // -1 stands for no weapon: it must not be used as an index, and the texts of the weapon shown
    // before are cleared.
    Equipment().currentSelectionWeaponIndex = -1;
    Equipment().UpdateWeaponInfo();
    EXPECT_EQ(Equipment().weaponInfoPanel.infoText.GetText(), "");
    EXPECT_EQ(Equipment().weaponInfoPanel.bulletText.GetText(), "");
    EXPECT_FALSE(Equipment().weaponInfoPanel.bulletLogo.GetVisible());
}

TEST_F(EquipmentTest, LeavingSaves) {
    Open();
    Grid(UIDragGrid::DragExchange, 0, 2);
    Tap(Equipment().returnButton);
    EXPECT_FALSE(Equipment().GetVisible());
    EXPECT_TRUE(HubPanel().GetVisible());
    // Loading overwrites the state in memory, so the slots compared next come from the file
    // written on leaving.
    ASSERT_TRUE(Dreadkin::GameApp::GetInstance().Load());
    EXPECT_EQ(Slots(), (std::array<int, 3>{-1, 8, 0}));
}

}  // namespace
