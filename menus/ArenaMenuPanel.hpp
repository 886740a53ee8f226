#pragma once
#include <memory>

#include "core/Timer.hpp"
#include "engine/Handle.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "gameui/UITextImage.hpp"
#include "menus/ArenaMenuUIPosition.hpp"
#include "menus/Avatar3DFrame.hpp"
#include "menus/CashPanel.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

class ArenaMenuUI;

// The armoury hub's main panel: the ARMORY and EQUIP buttons that open the sub-screens, the battle button
// that goes back to the map screen, the cash plate and the turning character. Once the battle button is
// touched the panel ignores every event.
class ArenaMenuPanel : public UIPanel, public UIHandler {
public:
    ArenaMenuPanel();

    void Show() override;
    void Hide() override;
    // Each frame, also while a sub-screen is shown: the visit counter, the model's motion and the scene
    // change once the fade timer fires.
    void Update() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    bool BattlePressed() const { return battlePressed; }
    void SetBattlePressed(bool pressed) { battlePressed = pressed; }

    UIImage background;
    UITextImage daysPanel;
    CashPanel cashPanel;
    UITextButton upgradeButton;
    UITextButton equipmentButton;
    UITextButton battleButton;
    UITextButton avatarButton;
    // Built, not placed on the panel: never touched.
    UIClickButton returnButton;
    UIClickButton optionsButton;
    UITextButton leaderButton;
    UITextButton achieveButton;
    std::unique_ptr<Avatar3DFrame> avatar3DFrame;
    ArenaMenuUIPosition uiPos;
    engine::Handle<ArenaMenuUI> ui;
    // Its name tells which scene loads when it fires: "StartMenu", else the map screen.
    Dreadkin::Timer fadeTimer;
    // Clock time at the end of the panel's construction.
    float startTime = 0.0f;

private:
    void OpenPanel(int panelID);

    bool battlePressed = false;
};
