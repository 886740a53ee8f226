/*
 * Builds the game-over panel hidden, then runs it from a start time. Show records that time and
 * reveals the title; from then on UpdateLogic derives the title's size from the time elapsed and
 * brings in the buttons once the title has settled. The panel is its own event handler, so a press
 * on either button arrives in HandleEvent, which loads the next scene. The mission lines are
 * filled both at construction and at each Show.
 */
#include "hud/GameOverUI.hpp"

#include <initializer_list>
#include <string>

#include "battle/GameScene.hpp"
#include "battle/Quest.hpp"
#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "hud/PanelButton.hpp"

namespace {
using Dreadkin::AutoRect;

constexpr float kStartScale = 0.1f;
constexpr float kGrowTime = 1.2f;    // seconds to the largest size, 1.18
constexpr float kGrowRate = 0.9f;    // scale per second while growing
constexpr float kShrinkRate = 0.2f;  // scale per second while settling
// Must equal kStartScale + kGrowRate * kGrowTime, here 0.1 + 0.9 * 1.2 = 1.18, or the title would
// jump in size where growing gives way to settling.
constexpr float kLargestScale = 1.18f;

}  // namespace

GameOverUI::GameOverUI() {
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    engine::Material* buttonsMaterial = atlases.GetMaterial("Buttons");
    gameuiMaterial = atlases.GetMaterial("GameUI");
    const GameUITexturePosition& gameui = GameUITexturePosition::Get();
    const engine::Color white = engine::Color::White();

    PlacePanelButton(retryButton, buttonsMaterial, uiPos.RetryButton, "font1", "RETRY");
    PlacePanelButton(quitButton, buttonsMaterial, uiPos.QuitButton, "font1", "QUIT");
    ShowButtons(false);
    mask.SetTexture(gameuiMaterial, gameui.Mask, AutoRect::AutoSize(uiPos.Mask));
    mask.SetRect(AutoRect::AutoValuePos(uiPos.Mask));
    titleSize = AutoRect::AutoSize(gameui.GameOver);
    gameover.SetTexture(gameuiMaterial, gameui.GameOver, titleSize * kStartScale);
    gameover.SetRect(AutoRect::AutoPos(uiPos.GameOver));
    // UpdateLogic does nothing while the title is invisible, so the zoom waits for Show.
    gameover.SetVisible(false);
    gameover.SetEnable(false);

    // Built for the layout, not shown.
    dialogImage.SetTexture(gameuiMaterial, gameui.Dialog);
    dialogImage.SetRect(AutoRect::AutoPos(uiPos.DialogImage));
    gameoverLabel.SetTexture(buttonsMaterial, ButtonsTexturePosition::Get().Label,
                             ButtonsTexturePosition::Get().LargeLabelSize * kStartScale);
    gameoverLabel.SetRect(AutoRect::AutoPos(uiPos.GameOverLabel));
    cashText.SetRect(AutoRect::AutoPos(uiPos.CashText));
    cashText.Set("font1", "Cash", white);
    firstLineText.SetAlignStyle(UIText::center);
    firstLineText.SetRect(AutoRect::AutoPos(uiPos.FirstLineText));
    firstLineText.Set("font1", "GAME OVER", white);
    surviveTimeText.SetAlignStyle(UIText::center);
    surviveTimeText.SetRect(AutoRect::AutoPos(uiPos.SurviveTimeText));
    surviveTimeText.Set("font1", "", white);

    // The mask goes in first so that it is drawn beneath the rest. Controls left out of this list
    // are neither drawn nor offered touches by the panel.
    for (UIControl* child : std::initializer_list<UIControl*>{&mask, &retryButton, &quitButton, &gameover,
                                                              &surviveTimeText, &firstLineText})
        Add(child);
    ShowQuestLines();
    // With a handler set, SendEvent delivers the pressed button itself, which HandleEvent needs
    // for comparing addresses.
    SetUIHandler(this);
    uiInited = true;
}

// The buttons take no touches while they are hidden, so that a tap during the title's zoom does not
// retry or quit unseen.
void GameOverUI::ShowButtons(bool shown) {
    for (UITextButton* button : {&retryButton, &quitButton}) {
        button->SetVisible(shown);
        button->SetEnable(shown);
    }
}

void GameOverUI::ShowQuestLines() {
    // There may be no current battle or no mission in it; either way both lines end up hidden.
    const Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    const Dreadkin::Quest* quest = scene ? scene->GetQuest() : nullptr;
    if (quest) {
        const engine::Color white = engine::Color::White();
        surviveTimeText.Set("font1", "SurviveTime " + quest->GetQuestInfo(), white);
        firstLineText.Set("font1", "Kills " + std::to_string(scene->Killed()), white);
        // Its own rectangle lies on the title.
        firstLineText.SetRect(AutoRect::AutoPos(uiPos.KillsText));
    }
    surviveTimeText.SetVisible(quest != nullptr);
    firstLineText.SetVisible(quest != nullptr);
}

void GameOverUI::Show() {
    // The zoom is a function of the time since this moment, so another Show plays it from the
    // smallest size again.
    startTime = engine::Time::Now();
    // Taken again here: the mission may have been set, and its text has moved on, since the HUD was built.
    ShowQuestLines();
    gameover.SetVisible(true);
    UIPanel::Show();
}

void GameOverUI::UpdateLogic() {
    if (!gameover.GetVisible()) return;
    const float t = engine::Time::Now() - startTime;
    float scale;
    // At 0 s the scale is 0.1 and at 1.2 s it is 1.18; at 1.6 s it is back to 1.1, and at 2.1 s it
    // reaches 1, where it is held and the buttons appear.
    if (t <= kGrowTime) {
        scale = kGrowRate * t + kStartScale;
    } else {
        scale = kLargestScale - kShrinkRate * (t - kGrowTime);
        if (scale <= 1.0f) {
            scale = 1.0f;
            ShowButtons(true);
        }
    }
    // Scaled from the stored full size, not from the current one, so the factors do not build up
    // from frame to frame.
    gameover.SetTextureSize(titleSize * scale);
}

void GameOverUI::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    if (control == &retryButton) {
        // Saved first: the retried battle keeps what the lost one earned.
        app.Save();
        engine::Scenes::Load(engine::Scenes::ActiveName());
    } else if (control == &quitButton) {
        // The map uses other atlases, so the cache is emptied before its scene is loaded; a retry
        // keeps the cache.
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        engine::Scenes::Load(Dreadkin::SceneName::MAP);
        app.Save();
    }
}
