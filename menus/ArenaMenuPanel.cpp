/*
 * Builds the arena menu's hub page and turns its button taps into another panel or a change of
 * scene. The constructor lays out the controls and makes the panel its own handler. HandleEvent
 * swaps to another panel at once, but for a new scene it only starts a fade and a named timer.
 * Update has to run every frame: it sees the timer run out and loads the scene that the name
 * stands for. It also counts the visit.
 */
#include "menus/ArenaMenuPanel.hpp"

#include <fmt/format.h>

#include <initializer_list>

#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/MenuName.hpp"
#include "menus/MenuPictures.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/StartMenuTexturePosition.hpp"

namespace {
using Dreadkin::AutoRect;

// The visit counter counts once this long after the panel is built; the fade of the battle button
// lasts as long as its timer.
constexpr float kVisitDelay = 1.5f;
constexpr float kBattleFade = 0.3f;
constexpr float kReturnFade = 2.0f;
// The achievements and leaderboard pictures are drawn larger than their cells.
constexpr float kBoardButtonScale = 1.3f;
// The visit counts at which the hub would ask for a review.
constexpr int kReviewCounts[] = {3, 6, 9};

// Matches the listed counts exactly: 6 is one, while 5 and 12 are not.
bool IsReviewCount(int score) {
    for (int count : kReviewCounts)
        if (score == count) return true;
    return false;
}
}  // namespace

ArenaMenuPanel::ArenaMenuPanel() {
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    engine::Material* buttons = atlases.GetMaterial("Buttons");
    engine::Material* shop = atlases.GetMaterial("ShopUI");
    engine::Material* startMenu = atlases.GetMaterial("StartMenu");
    const ButtonsTexturePosition& buttonsTex = ButtonsTexturePosition::Get();
    const ShopTexturePosition& shopTex = ShopTexturePosition::Get();
    const StartMenuTexturePosition& startTex = StartMenuTexturePosition::Get();

    PlaceArmouryBackground(background, uiPos.Background);
    PlacePicture(daysPanel, shop, shopTex.DayLargePanel, uiPos.DaysPanel);
    daysPanel.SetText("font0", "", engine::Color::White());

    // One size, taken from the shared button cell, serves the three buttons that open other
    // panels.
    const engine::Vec2 middle = AutoRect::AutoSize(buttonsTex.MiddleSizeButton);
    SetUpTextButton(upgradeButton, buttons, middle, uiPos.UpgradeButton, "font2", " ARMORY");
    SetUpTextButton(equipmentButton, buttons, middle, uiPos.EquipmentButton, "font2", " EQUIP");
    SetUpTextButton(avatarButton, buttons, middle, uiPos.AvatarButton, "font2", " CHARACTER");
    PlaceTextButton(battleButton, shop, shopTex.MapButtonNormal, shopTex.MapButtonPressed,
                    AutoRect::AutoSize(shopTex.MapButtonNormal), uiPos.BattleButton, "font0", " ");
    PlaceReturnButton(returnButton, uiPos.ReturnButton);
    PlaceOptionsButton(optionsButton, uiPos.OptionsButton);
    // leaderButton carries the achievements picture and achieveButton the leaderboard's: the names are
    // the other way round.
    PlaceTextButton(leaderButton, startMenu, startTex.AcheivementButtonNormal,
                    startTex.AcheivementButtonPressed,
                    AutoRect::AutoSize(startTex.AcheivementButtonNormal) * kBoardButtonScale,
                    uiPos.AchievementButton, "font0", "");
    PlaceTextButton(achieveButton, startMenu, startTex.LeaderBoardsButtonNormal,
                    startTex.LeaderBoardsButtonPressed,
                    AutoRect::AutoSize(startTex.LeaderBoardsButtonNormal) * kBoardButtonScale,
                    uiPos.LeaderBoardButton, "font0", "");

    avatar3DFrame = Avatar3DFrame::ForPlatform({0, 10, 500, 600}, {-100.2998f, -1.0672753f, 3.420711f}, 1.5f,
                                               {-90.26981f, -0.9672753f, 3.420711f}, 1.5f * 0.9f);

    // Looked up once and kept; the methods below test it before use, as there may be no hub.
    ui = ArenaMenuUI::GetInstance();
    for (UIControl* child : std::initializer_list<UIControl*>{
             &background, &daysPanel, &cashPanel, &upgradeButton, &equipmentButton, &battleButton,
             &avatarButton, &leaderButton, &achieveButton, avatar3DFrame.get()})
        Add(child);
    SetUIHandler(this);
    // The visit delay runs from here and not from Show, so coming back from another panel does not
    // restart it.
    startTime = engine::Time::Now();
}

// Reads the avatar and the cash afresh from the game state on every call, so that changes made
// while another panel was open appear when the player returns.
void ArenaMenuPanel::Show() {
    UIPanel::Show();
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    avatar3DFrame->ChangeAvatar(state.Avatar());
    cashPanel.SetCash(state.GetCash());
    cashPanel.Show();
    avatar3DFrame->Show();
}

// The avatar frame and the cash panel are shown by calls of their own in Show, and are hidden the
// same way here; keep the two methods in step.
void ArenaMenuPanel::Hide() {
    UIPanel::Hide();
    avatar3DFrame->Hide();
    cashPanel.Hide();
}

// Without a hub nothing happens and this page stays up. Otherwise the page is hidden before the
// other is shown, so the two do not overlap.
void ArenaMenuPanel::OpenPanel(int panelID) {
    ArenaMenuUI* hub = ui.get();
    if (!hub) return;
    hub->GetAudioPlayer().PlayAudio("Button");
    Hide();
    if (UIPanel* panel = hub->GetPanel(panelID)) panel->Show();
}

// Buttons are told apart by the address of the member that sent the event, so a new button needs
// its own branch here.
void ArenaMenuPanel::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    // Once the battle button is pressed every later event is dropped. Otherwise a second tap could
    // restart the timer, or open another panel while the screen goes dark.
    if (battlePressed) return;
    if (control == &upgradeButton) {
        OpenPanel(MenuName::UPGRADE);
    } else if (control == &equipmentButton) {
        OpenPanel(MenuName::EQUIPMENT);
    } else if (control == &avatarButton) {
        OpenPanel(MenuName::AVATAR);
    } else if (control == &battleButton) {
        battlePressed = true;
        if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance()) fade->FadeInBlack(kBattleFade);
        // Update compares the name only with "StartMenu", so this one leads to the map.
        fadeTimer.SetName("Continue");
        fadeTimer.SetTimer(kBattleFade, false);
        // Saves at the tap, while the fade is still to run, so the progress is written before the
        // scene changes.
        Dreadkin::GameApp::GetInstance().Save();
    } else if (control == &returnButton) {
        if (ArenaMenuUI* hub = ui.get()) hub->GetAudioPlayer().PlayAudio("Button");
        if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance()) fade->FadeInBlack();
        fadeTimer.SetName("StartMenu");
        fadeTimer.SetTimer(kReturnFade, false);
    } else if (control == &leaderButton || control == &achieveButton) {
        if (ArenaMenuUI* hub = ui.get()) hub->GetAudioPlayer().PlayAudio("Button");
    }
}

void ArenaMenuPanel::Update() {
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    if (engine::Time::Now() - startTime > kVisitDelay) {
        // The flag lives in the game state and not in the panel, so a panel built anew does not
        // count again while it is set. Without it the score would rise every frame after the
        // delay.
        if (!state.AlreadyCountered()) {
            state.AddScore(1);
            state.SetAlreadyCountered(true);
        }
        // Tested after the score has gone up, so a visit that takes it from 2 to 3 is logged in
        // the same frame. The flag then stops the line from being logged again every frame while
        // the score stays at 3.
        if (!state.AlreadyPopReview() && IsReviewCount(state.GetScore())) {
            engine::Log(fmt::format("Pop Review {}", state.GetScore()));
            state.SetAlreadyPopReview(true);
        }
    }
    if (avatar3DFrame) avatar3DFrame->UpdateAnimation();
    if (fadeTimer.Ready()) {
        // Left until the wait is over, because this page's own buttons and pictures draw with
        // these materials and stay on screen during the fade.
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        if (fadeTimer.Name() == "StartMenu") {
            engine::Scenes::Load(Dreadkin::SceneName::START_MENU);
        } else {
            // Set before the load, so that the flag is already in the game state when the map
            // scene starts. It comes after the Save made at the tap.
            state.SetFromShopMenu(true);
            engine::Scenes::Load(Dreadkin::SceneName::MAP);
        }
        fadeTimer.Do();
    }
}
