/*
 * Lets the player browse the characters in a vertical scroller, buy them and choose the one to
 * play. The shared state is currentSelectionIndex, the centred icon: the button label, the cost
 * plate and the purchase are all worked out from it through TypeOfIcon. A scroll event stores the
 * new index and then refreshes the label, model, description and cost. The buy button acts on the
 * same index, and ownership is asked of the game state each time. Leaving the screen saves the
 * game.
 */
#include "menus/AvatarUI.hpp"

#include <string>

#include "core/AutoRect.hpp"
#include "core/ConfigRecords.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/AvatarInfo.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/MenuPictures.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/TopDialogUI.hpp"

namespace {
using Dreadkin::AutoRect;
using Dreadkin::AvatarState;
using Dreadkin::AvatarType;

// The index of the first overlay given to the scroller, so the constructor has to add the buy
// picture before any other.
constexpr int kBuyOverlay = 0;
constexpr engine::Rect kCostPanelOnScreen{650, 110, 314, 60};

Dreadkin::GameState& State() {
    return Dreadkin::GameApp::GetInstance().GetGameState();
}

// A type without a config record counts as costing 0.
int Price(AvatarType type) {
    const Dreadkin::AvatarConfig* conf =
        Dreadkin::GameApp::GetInstance().GetGameConfig().GetAvatarConfig(type);
    return conf ? conf->price : 0;
}

std::string Description(AvatarType type) {
    return std::string(AvatarInfo::AVATAR_INFO[static_cast<std::size_t>(type)]);
}
}  // namespace

// Icons run in the opposite order to the types: with eight of them, icon 0 is type 7 and icon 5 is
// type 2. Applying the same formula twice gives the start value back, which Show uses to turn a
// type into an icon.
AvatarType AvatarUI::TypeOfIcon(int icon) {
    return static_cast<AvatarType>(BUTTON_NUM - 1 - icon);
}

// The order matters: the scroller needs its overlay and icons before UpdateAvatarIcon can mark
// them, and the frame, scroller and dialog must exist before they are added. The closing Hide
// leaves the screen hidden until Show is called.
AvatarUI::AvatarUI() {
    AvatarTexturePosition::InitLogosTexturePos();
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    arenaMenuMaterial = atlases.GetMaterial("ArenaMenu");
    avatarLogoMaterial = atlases.GetMaterial("Avatar");
    const ButtonsTexturePosition& buttonsTex = ButtonsTexturePosition::Get();
    const AvatarTexturePosition& avatarTex = AvatarTexturePosition::Get();

    PlaceArmouryBackground(background, uiPos.Background);
    PlaceReturnButton(returnButton, uiPos.ReturnButton);
    SetUpTextButton(buyButton, atlases.GetMaterial("Buttons"), AutoRect::AutoSize(buttonsTex.ButtonNormal),
                    uiPos.BuyButton, "font0", " SELECT");
    SetBuyButtonText();

    avatarInfoPanel.SetText("ffff");
    Add(&background);
    Add(&buyButton);

    avatarScroller = std::make_unique<UIImageScroller>(AutoRect::AutoPos(engine::Rect{450, 0, 500, 640}),
                                                       AutoRect::AutoPos(engine::Rect{442, 216, 500, 400}), 1,
                                                       avatarTex.AvatarLogoSize, ScrollerDir::Vertical, true);
    avatarScroller->SetImageSpacing(avatarTex.AvatarLogoSpacing);
    avatarScroller->AddOverlay(atlases.GetMaterial("ShopUI"), ShopTexturePosition::Get().SmallBuyLogo);
    for (int i = 0; i < BUTTON_NUM; ++i) {
        const engine::Rect& picture = avatarTex.AvatarLogo[static_cast<std::size_t>(TypeOfIcon(i))];
        auto icon = std::make_unique<UIImage>();
        icon->SetTexture(avatarLogoMaterial, picture, AutoRect::AutoSize(picture));
        avatarScroller->Add(icon.get());
        // The scroller got a plain pointer, and this vector owns the icon. Since the icon itself
        // is on the heap, the pointer stays valid when the vector grows or moves its elements.
        icons.push_back(std::move(icon));
    }
    avatarScroller->SetMaskImage(avatarLogoMaterial, avatarTex.Mask);

    Add(&returnButton);
    avatarScroller->SetCenterFrameTexture(avatarLogoMaterial, avatarTex.Frame);
    avatarScroller->EnableScroll();
    Add(avatarScroller.get());
    Add(&avatarInfoPanel);
    Add(&cashPanel);
    UpdateAvatarIcon();
    avatarScroller->Show();
    avatarInfoPanel.Show();

    avatarFrame = Avatar3DFrame::ForPlatform({0, 10, 400, 600}, {-1.589703f, -1.1672753f, 4.420711f}, 1.5f,
                                             {-1.2717624f, -1.0505477f, 4.420711f}, 1.5f * 0.9f);
    Add(avatarFrame.get());

    UpdateCashPanel();
    moneyDialog = std::make_unique<MoneyDialog>(UIDialog::YES_OR_NO);
    moneyDialog->SetDialogEventHandler(this);
    Add(moneyDialog.get());
    SetUIHandler(this);
    Hide();
}

// Starts from the character in use and not from the one last centred, so browsing without
// selecting leaves no trace. Index, label, description and cost are all set before the panel is
// shown.
void AvatarUI::Show() {
    cashPanel.SetCostPanelPosition(kCostPanelOnScreen);
    const AvatarType avatar = State().Avatar();
    avatarFrame->ChangeAvatar(avatar);
    // The reverse of TypeOfIcon: with eight icons, type 2 gives icon 5.
    currentSelectionIndex = BUTTON_NUM - 1 - static_cast<int>(avatar);
    avatarScroller->SetSelection(currentSelectionIndex);
    buyButton.SetText(" SELECT");
    avatarInfoPanel.SetText(Description(avatar));
    UpdateCashPanel();
    avatarFrame->Show();
    cashPanel.Show();
    UIPanel::Show();
}

void AvatarUI::Hide() {
    if (avatarFrame) avatarFrame->Hide();
    if (moneyDialog) moneyDialog->Hide();
    cashPanel.Hide();
    UIPanel::Hide();
}

void AvatarUI::No() {
    moneyDialog->Hide();
}

// The hub calls this each frame for hidden panels too.
void AvatarUI::UpdateLogic() {
    if (avatarFrame) avatarFrame->UpdateAnimation();
}

void AvatarUI::SetBuyButtonText() {
    const bool owned = State().GetAvatarData(TypeOfIcon(currentSelectionIndex)) == AvatarState::Avaliable;
    buyButton.SetText(owned ? " SELECT" : " BUY");
}

// Icons in the NotAvaliable state keep the overlay they have. After a purchase the state reads
// Avaliable, and -1 takes the place of the buy mark.
void AvatarUI::UpdateAvatarIcon() {
    for (int i = 0; i < BUTTON_NUM; ++i) {
        const AvatarState state = State().GetAvatarData(TypeOfIcon(i));
        if (state == AvatarState::ToBuy) avatarScroller->SetOverlay(i, kBuyOverlay);
        if (state == AvatarState::Avaliable) avatarScroller->SetOverlay(i, -1);
    }
}

void AvatarUI::UpdateCashPanel() {
    const AvatarType centred = TypeOfIcon(currentSelectionIndex);
    // The price appears for any character not owned, including one that cannot be bought yet.
    if (State().GetAvatarData(centred) != AvatarState::Avaliable)
        cashPanel.SetCost(Price(centred));
    else
        cashPanel.DisableCost();
    cashPanel.SetCash(State().GetCash());
}

// The index is a character type, not an icon position, so callers convert with TypeOfIcon first.
void AvatarUI::ChangeAvatarModel(int index) {
    avatarFrame->ChangeAvatar(static_cast<AvatarType>(index));
}

void AvatarUI::HandleEvent(UIControl* control, int command, float wparam, float /*lparam*/) {
    if (control == &returnButton) {
        ArenaMenuUI::PlayClickSound();
        Hide();
        ArenaMenuUI::ShowHubPanel();
        // Purchases and selections change only the game state while the screen is open; this is
        // where the screen saves them.
        Dreadkin::GameApp::GetInstance().Save();
    } else if (control == avatarScroller.get()) {
        if (command != UIImageScroller::ScrollSelect) return;
        const int icon = static_cast<int>(wparam);
        // Checked before it is stored, because the index is later used without a further check.
        if (icon < 0 || icon >= BUTTON_NUM) return;
        // Must come first, since the label and cost updates below read the stored index.
        currentSelectionIndex = icon;
        SetBuyButtonText();
        const AvatarType type = TypeOfIcon(icon);
        ChangeAvatarModel(static_cast<int>(type));
        avatarInfoPanel.SetText(Description(type));
        UpdateCashPanel();
    } else if (control == &buyButton) {
        ArenaMenuUI::PlayClickSound();
        BuyOrSelect();
    }
}

// Buying and selecting take two touches: a successful purchase changes the label to SELECT, and
// the next touch reaches the Avaliable case.
void AvatarUI::BuyOrSelect() {
    Dreadkin::GameState& state = State();
    const AvatarType type = TypeOfIcon(currentSelectionIndex);
    switch (state.GetAvatarData(type)) {
        case AvatarState::ToBuy:
            if (state.BuyAvatar(type, Price(type))) {
                SetBuyButtonText();
            } else if (TopDialogUI* overlay = TopDialogUI::GetInstance()) {
                // Shown when the purchase is refused; without an overlay object the refusal passes
                // silently.
                overlay->ShowDialog();
            }
            // Runs after a refused purchase as well, which simply writes the same values again.
            UpdateAvatarIcon();
            UpdateCashPanel();
            break;
        case AvatarState::Avaliable:
            state.SetAvatar(type);
            break;
        case AvatarState::NotAvaliable:
            break;
    }
}
