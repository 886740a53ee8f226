#pragma once
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "gameui/UITextImage.hpp"
#include "gameui/UITextSelectButton.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}
class GameUIScript;

// The pause panel's layout in the design space. The background and the sound row lie below the canvas,
// so the panel shows only its mask and the RESUME and QUIT buttons.
struct PauseMenuUIPosition {
    engine::Rect Background{186, -1160, 588, 444};
    engine::Rect PauseLabel{350, 504, 260, 76};
    engine::Rect SoundLabel{336, -382, 260, 76};
    engine::Rect MusicButtonOn{276, -310, 148, 80};
    engine::Rect MusicButtonOff{522, -310, 148, 80};
    engine::Rect ResumeButton{510, 240, 250, 80};
    engine::Rect ReturnButton{200, 240, 250, 80};
    engine::Rect Mask{0, 0, 1024, 768};
};

// Shown by the HUD's pause button with the time scale at 0. RESUME gives the battle its time back;
// QUIT drops what was earned since the last save and goes to the map screen.
class PauseMenuUI : public UIPanel, public UIHandler {
public:
    PauseMenuUI();

    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;
    // The owning HUD, which outlives the panel.
    void SetGameUIScript(GameUIScript* guis) { ui = guis; }

    engine::Material* buttonsMaterial = nullptr;
    engine::Material* gameuiMaterial = nullptr;
    UIImage background;
    UITextImage pauseLabel;
    UITextImage soundLabel;
    UITextSelectButton musicButtonOff;
    UITextSelectButton musicButtonOn;
    UITextButton resumeButton;
    UITextButton returnButton;
    UIImage mask;
    PauseMenuUIPosition uiPos;
    GameUIScript* ui = nullptr;
};
