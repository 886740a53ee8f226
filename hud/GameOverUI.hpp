#pragma once
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "gameui/UITextImage.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

namespace engine {
class Material;
}

// The game-over panel's layout in the design space.
struct GameOverUIPosition {
    engine::Rect DialogImage{175, 180, 610, 376};
    engine::Rect GameOverLabel{300, 524, 360, 76};
    engine::Rect RetryButton{540, 60, 356, 116};
    engine::Rect QuitButton{60, 60, 356, 116};
    engine::Rect ReturnText{400, 0, 202, 87};
    engine::Rect FirstLineText{0, 270, 960, 187};
    engine::Rect GameOver{0, 200, 960, 280};
    engine::Rect CashText{400, 550, 202, 87};
    // The mission line and the kills line, over the title; shown only in a battle with a mission.
    engine::Rect SurviveTimeText{0, 500, 960, 60};
    engine::Rect KillsText{0, 440, 960, 50};
    engine::Rect Mask{0, 0, 1024, 768};
};

// Shown at the player's death: the title zooms in past its size and settles, then RETRY (the same
// battle again, keeping what was earned) and QUIT (the map screen) appear. A battle with a mission also
// shows the mission's text and the kills.
class GameOverUI : public UIPanel, public UIHandler {
public:
    GameOverUI();

    void Show() override;
    // Called every frame by the HUD; animates the title while it is shown.
    void UpdateLogic() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    engine::Material* gameuiMaterial = nullptr;
    UIImage dialogImage;
    UITextImage gameoverLabel;
    UITextButton retryButton;
    UITextButton quitButton;
    UIText surviveTimeText;
    UIText firstLineText;
    UIText cashText;
    // The zooming title.
    UIImage gameover;
    UIImage mask;
    GameOverUIPosition uiPos;
    bool uiInited = false;
    // Engine time of the last Show.
    float startTime = 0.0f;

private:
    void ShowButtons(bool shown);
    // "SurviveTime " and the mission's text, and "Kills " and the count, when the battle has a mission.
    void ShowQuestLines();
    engine::Vec2 titleSize{0, 0};
};
