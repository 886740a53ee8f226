#pragma once
#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

namespace engine {
class Material;
}

// The credits panel's layout, in the 960 x 640 design space.
struct CreditsMenuUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect Dialog{110, 220, 736, 376};
    engine::Rect TitleImage{90, 560, 267, 71};
    engine::Rect ReturnButton{24, 6, 130, 70};
    engine::Rect RightButton{670, 190, 131, 80};
    engine::Rect DesignerText{380, 370, 279, 91};
    engine::Rect ArtistText{380, 320, 279, 91};
    engine::Rect ProgrammerText{380, 270, 279, 91};
    engine::Rect QAText{380, 220, 279, 91};
    engine::Rect ReturnText{400, 0, 279, 91};
};

// The credits panel's atlas rectangles in atlas pixels (top-left origin), scaled by
// Dreadkin::AutoRect::AutoTex when the table is built. Background is the whole "Credits" picture; the title
// is a rectangle of "ArenaMenu"; the rest belong to the credits atlas.
class CreditsMenuTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const engine::Rect& Background();
    // Scaled with the screen now.
    CreditsMenuTexturePosition();
    // The "Credits" picture.
    static AtlasLayout Layout();

    engine::Rect TitleImage;
    engine::Rect Dialog;
    engine::Rect ReturnButtonNormal;
    engine::Rect ReturnButtonPressed;
    engine::Rect RightButtonNormal;
    engine::Rect RightButtonPressed;
};

// The credits: the full-screen picture of the material "Credits" with a return button that leads back to
// the options panel. A child of the options panel; it starts hidden.
class CreditsMenuUI : public UIPanel, public UIHandler {
public:
    CreditsMenuUI();

    // Only matters before the panel is built; nothing calls it.
    void RemoveBackground() { enableBackground = false; }
    void SetOptionsUI(engine::Object* obj) { optionsUI = obj; }
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    engine::Material* creditsMenuMaterial = nullptr;
    engine::Material* backgroundMenuMaterial = nullptr;
    UIImage background;
    // Built, not added.
    UIImage titleImage;
    UIClickButton returnButton;
    // The second way back, added only without the background.
    UIClickButton okButton;
    // Built, not added.
    UIText designerText;
    UIText artistText;
    UIText programmerText;
    UIText qaText;
    CreditsMenuUIPosition uiPos;
    CreditsMenuTexturePosition texPos;
    engine::Handle<engine::Object> optionsUI;  // kept, never read
    bool enableBackground = true;
};
