#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "StartMenu" atlas: rectangles in atlas pixels (top-left origin), each scaled by
// Dreadkin::AutoRect::AutoTex.
class StartMenuTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const StartMenuTexturePosition& Get();
    // Scaled with the screen now.
    StartMenuTexturePosition();
    static AtlasLayout Layout();

    engine::Rect Background;
    engine::Rect AcheivementButtonNormal;
    engine::Rect AcheivementButtonPressed;
    engine::Rect LeaderBoardsButtonNormal;
    engine::Rect LeaderBoardsButtonPressed;
};
