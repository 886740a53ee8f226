#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "ArenaMenu" atlas of the armoury, map, options and credits screens: rectangles in atlas pixels
// (top-left origin), each scaled by Dreadkin::AutoRect::AutoTex.
class ArenaMenuTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const ArenaMenuTexturePosition& Get();
    // Scaled with the screen now.
    ArenaMenuTexturePosition();
    // The cells the screens draw; the rows no screen reads (ButtonNormal, ButtonPressed, TextBackround)
    // overlap used ones and are left out of the generated picture.
    static AtlasLayout Layout();

    engine::Rect Background;
    engine::Rect ButtonNormal;
    engine::Rect ButtonPressed;
    engine::Rect OptionsButton;
    engine::Rect OptionsButtonPressed;
    engine::Rect ReturnButtonNormal;
    engine::Rect ReturnButtonPressed;
    engine::Rect TextBackround;
    engine::Rect Panel;
    engine::Rect CashPanel;
    engine::Rect UpgradeButtonNormal;
    engine::Rect UpgradeButtonPressed;
    engine::Rect StarEmptySelected;
    engine::Rect StarFullSelected;
    engine::Rect StarEmpty;
    engine::Rect StarFull;
    engine::Rect Arrow;
    engine::Rect ArrowSelected;
    engine::Rect CloseButtonNormal;
    engine::Rect CloseButtonPressed;
};
