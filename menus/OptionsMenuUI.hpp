#pragma once
#include <memory>

#include "engine/Handle.hpp"
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextButton.hpp"
#include "gameui/UITextImage.hpp"
#include "gameui/UITextSelectButton.hpp"
#include "menus/CreditsMenuUI.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}
namespace Dreadkin {
class GameState;
}
class CashPanel;
class MapUI;

// The options panel's layout, in the 960 x 640 design space.
struct OptionsMenuUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect SoundPanel{336, 460, 260, 76};
    engine::Rect MusicButtonOn{280, 380, 148, 80};
    engine::Rect MusicButtonOff{512, 380, 148, 80};
    engine::Rect CreditsButton{300, 276, 356, 90};
    engine::Rect ShareButton{60, 120, 250, 80};
    engine::Rect ReviewButton{350, 120, 250, 80};
    engine::Rect SupportButton{640, 120, 250, 80};
    engine::Rect ReturnButton{24, 6, 130, 70};
    engine::Rect DaysPanel{106, 570, 264, 64};
};

// The options atlas table: rectangles in atlas pixels (top-left origin), scaled by
// Dreadkin::AutoRect::AutoTex when built. The options panel builds it and draws from the shared "Buttons"
// and "ArenaMenu" atlases instead.
class OptionsMenuTexturePosition {
public:
    OptionsMenuTexturePosition();

    engine::Rect Background;
    engine::Rect OptionsImage;
    engine::Rect ShareButtonNormal;
    engine::Rect ShareButtonPressed;
    engine::Rect ReturnButtonNormal;
    engine::Rect ReturnButtonPressed;
    engine::Rect ButtonNormal;
    engine::Rect ButtonPressed;
    engine::Rect MusicButtonNormal;
    engine::Rect MusicButtonPressed;
    engine::Rect MusicOnLogoButtonNormal;
    engine::Rect MusicOnLogoButtonPressed;
    engine::Rect MusicOffLogoButtonNormal;
    engine::Rect MusicOffLogoButtonPressed;
};

// The map screen's options: the sound switch (for the life of the process), the day and the cash, the
// credits, share, review and support, and the way back to the map panel. Built hidden; the day plate keeps
// the level of the moment it was built, the cash plate is refreshed by every Show.
class OptionsMenuUI : public UIPanel, public UIHandler {
public:
    OptionsMenuUI();
    ~OptionsMenuUI() override;

    void Show() override;
    void EnableUI() {}
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    engine::Material* buttonsMaterial = nullptr;
    engine::Material* arenaMenuMaterial = nullptr;
    UIImage background;
    UITextImage soundPanel;
    UITextSelectButton musicButtonOff;
    UITextSelectButton musicButtonOn;
    UITextButton creditsButton;
    UITextButton shareButton;
    UITextButton reviewButton;
    UITextButton supportButton;
    UIClickButton returnButton;
    UITextImage daysPanel;
    std::unique_ptr<CashPanel> cashPanel;
    OptionsMenuUIPosition uiPos;
    OptionsMenuTexturePosition texPos;
    std::unique_ptr<CreditsMenuUI> creditsPanel;
    engine::Handle<MapUI> ui;

private:
    static Dreadkin::GameState& State();
    void PlayClick();
};
