/*
 * Drives the character screen through three cases: a character that can be bought, one that is
 * owned and can be chosen, and one that is not for sale. The tests open the screen from the hub
 * with a set amount of cash, and most of the checks compare its widgets with the game state after
 * an icon is centred or the buy button tapped. That one button serves both buying and choosing, as
 * two separate taps. Icons run against the order of the character indices: icon = 7 - index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ArmouryFixture.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/TopDialogUI.hpp"

namespace {

using Dreadkin::AvatarState;
using Dreadkin::AvatarType;
using menus_test::ArmouryFixture;

// The character screen is not reached from the hub as laid out (its button lies below the canvas): the
// tests open it as the hub's button would.
class CharacterTest : public ArmouryFixture {
protected:
    void Open(int cash, const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        EnterHubWithCash(cash, prepare);
        HubPanel().HandleEvent(&HubPanel().avatarButton, 0, 0, 0);
        ASSERT_TRUE(Avatars().GetVisible());
        ASSERT_FALSE(HubPanel().GetVisible());
        StepFrames(1);
    }
    void Centre(int icon) {
        // Setting the selection moves the scroller; the event, sent by hand with the icon number
        // as a float, is what tells the screen about it.
        Avatars().avatarScroller->SetSelection(icon);
        Avatars().HandleEvent(Avatars().avatarScroller.get(), UIImageScroller::ScrollSelect,
                              static_cast<float>(icon), 0);
    }
    std::string Label() { return Avatars().buyButton.GetLabel().GetText(); }
    std::string Description() { return Avatars().avatarInfoPanel.infoText.GetText(); }
    std::string Model() {
        engine::Object* model = Avatars().avatarFrame->GetModel();
        return model ? model->name() : std::string();
    }
    // Whether the centred icon carries the buy sign, as the scroller draws it.
    bool CentredIconHasBuySign() {
        // The centred icon's sign is drawn last of all, so the last sprite decides; an empty list
        // counts as no sign.
        const std::vector<UISprite*> sprites = menus_test::Drawn(*Avatars().avatarScroller);
        return !sprites.empty() &&
               sprites.back()->GetTextureRect() == ShopTexturePosition::Get().SmallBuyLogo;
    }
    bool OverlayDialogShown() {
        // The overlay is a separate object that a scene may lack, so a missing overlay or dialog
        // counts as not shown.
        TopDialogUI* overlay = TopDialogUI::GetInstance();
        return overlay && overlay->moneyDialog && overlay->moneyDialog->GetVisible();
    }
};

TEST_F(CharacterTest, OpeningCentresTheCharacterPlayedNow) {
    Open(0, [](Dreadkin::GameState& state) {
        state.EnableAvatar(AvatarType::Doctor);
        state.SetAvatar(AvatarType::Doctor);
    });
    // The doctor has character index 3, so the icon is 7 - 3 = 4.
    EXPECT_EQ(Avatars().avatarScroller->GetSelection(), 4);
    EXPECT_EQ(Avatars().currentSelectionIndex, 4);
    // rfind with a start of 0 can match at the front alone, which makes this a test for a prefix.
    EXPECT_EQ(Description().rfind("WITH EXTENSIVE MEDICAL TRAINING, ", 0), 0u) << Description();
    EXPECT_EQ(Label(), " SELECT");
    EXPECT_FALSE(Avatars().cashPanel.costPanel.GetVisible());
    EXPECT_EQ(Model(), "Avatar_Doctor");
    EXPECT_EQ(GunInHand(*Avatars().avatarFrame), "Gun_MP5");
    // B.E.A.F. first, JOE BLO last.
    AvatarTexturePosition::InitLogosTexturePos();
    EXPECT_EQ(TextureRect(*Avatars().icons[0]), AvatarTexturePosition::Get().AvatarLogo[7]);
    EXPECT_EQ(TextureRect(*Avatars().icons[7]), AvatarTexturePosition::Get().AvatarLogo[0]);
}

TEST_F(CharacterTest, ScrollingShowsTheCentredCharacterWithoutChoosingIt) {
    Open(1000);
    Centre(6);
    EXPECT_EQ(Label(), " BUY");
    EXPECT_EQ(Model(), "Avatar_Plumber");
    EXPECT_EQ(Description().rfind("THIS STOUT LITTLE FELLA", 0), 0u);
    EXPECT_TRUE(Avatars().cashPanel.costPanel.GetVisible());
    EXPECT_EQ(Avatars().cashPanel.costText.GetText(), "-$3,000");
    EXPECT_EQ(Avatars().cashPanel.costPanel.GetRect(), (engine::Rect{650, 110, 314, 60}));
    EXPECT_EQ(State().Avatar(), AvatarType::Human);

    const int centred = Avatars().currentSelectionIndex;
    // There are eight icons, 0 to 7, so 8 and -1 lie just outside and must leave the selection as
    // it was.
    for (float icon : {8.0f, -1.0f})
        Avatars().HandleEvent(Avatars().avatarScroller.get(), UIImageScroller::ScrollSelect, icon, 0);
    EXPECT_EQ(Avatars().currentSelectionIndex, centred);
}

TEST_F(CharacterTest, BuyingWithTooLittleCashOpensTheOverlayDialogAndChangesNothing) {
    // One short of the price of 3,000.
    Open(2999);
    Centre(6);
    Tap(Avatars().buyButton);
    EXPECT_TRUE(OverlayDialogShown());
    EXPECT_FALSE(Avatars().moneyDialog->GetVisible()) << "the screen's own dialog is never shown";
    EXPECT_EQ(State().GetCash(), 2999);
    EXPECT_EQ(State().GetAvatarData(AvatarType::Plumber), AvatarState::ToBuy);
    EXPECT_EQ(State().Avatar(), AvatarType::Human);
    EXPECT_EQ(Label(), " BUY");
}

TEST_F(CharacterTest, ABoughtCharacterIsSelectedByASecondTouch) {
    Open(3500);
    Centre(6);
    EXPECT_TRUE(CentredIconHasBuySign());
    Tap(Avatars().buyButton);
    EXPECT_FALSE(CentredIconHasBuySign());
    EXPECT_FALSE(OverlayDialogShown());
    EXPECT_EQ(State().GetCash(), 500);
    EXPECT_EQ(State().GetAvatarData(AvatarType::Plumber), AvatarState::Avaliable);
    EXPECT_EQ(State().Avatar(), AvatarType::Human) << "a purchase does not choose";
    EXPECT_EQ(Label(), " SELECT");
    EXPECT_FALSE(Avatars().cashPanel.costPanel.GetVisible());
    EXPECT_EQ(Avatars().cashPanel.cashText.GetText(), "$500");

    Tap(Avatars().buyButton);
    EXPECT_EQ(State().Avatar(), AvatarType::Plumber);
    EXPECT_EQ(State().GetCash(), 500);
    EXPECT_EQ(Model(), "Avatar_Plumber");

    // Returning carries the choice to the hub's own model and writes the save.
    Tap(Avatars().returnButton);
    EXPECT_FALSE(Avatars().GetVisible());
    EXPECT_TRUE(HubPanel().GetVisible());
    EXPECT_EQ(HubPanel().avatar3DFrame->GetModel()->name(), "Avatar_Plumber");
    EXPECT_TRUE(std::filesystem::exists(Dreadkin::GameApp::GetInstance().SaveFilePath()));
}

TEST_F(CharacterTest, ACharacterNotForSaleShowsItsPriceAndTheButtonDoesNothing) {
    // Only a save can hold a character that is not for sale: the plumber's state is patched to 1 in one.
    StartGame();
    State().InitWeapons();
    ASSERT_TRUE(Dreadkin::GameApp::GetInstance().Save());
    const std::string path = Dreadkin::GameApp::GetInstance().SaveFilePath();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The eight character states as little-endian int32: JOE BLO owned (0), the rest for sale (2).
    std::string states(32, '\0');
    // Each state takes four bytes, low byte first, so setting byte i * 4 writes 2 into state i and
    // leaves state 0 at 0.
    for (int i = 1; i < 8; ++i)
        states[static_cast<std::size_t>(i) * 4] = '\2';
    const std::size_t at = bytes.find(states);
    ASSERT_NE(at, std::string::npos);
    // The pattern has to occur once: with a second match the patch could land on unrelated bytes.
    ASSERT_EQ(bytes.find(states, at + 1), std::string::npos);
    // The plumber is character 1, so its state starts 1 * 4 = 4 bytes in; its low byte goes from 2
    // to 1.
    bytes[at + 4] = '\1';
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_TRUE(Dreadkin::GameApp::GetInstance().Load());
    ASSERT_EQ(State().GetAvatarData(AvatarType::Plumber), AvatarState::NotAvaliable);

    // Far more than the price, so a lack of cash cannot be what stops the purchase.
    Open(50000);
    Centre(6);
    EXPECT_EQ(Label(), " BUY");
    EXPECT_TRUE(Avatars().cashPanel.costPanel.GetVisible());
    EXPECT_EQ(Avatars().cashPanel.costText.GetText(), "-$3,000");
    EXPECT_FALSE(CentredIconHasBuySign());
    Tap(Avatars().buyButton);
    EXPECT_EQ(State().GetCash(), 50000);
    EXPECT_EQ(State().GetAvatarData(AvatarType::Plumber), AvatarState::NotAvaliable);
    EXPECT_EQ(State().Avatar(), AvatarType::Human);
    EXPECT_FALSE(OverlayDialogShown());
}

}  // namespace
