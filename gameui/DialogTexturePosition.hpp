#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "Dialog" atlas: rectangles in atlas pixels (top-left origin), each scaled by Dreadkin::AutoRect::AutoTex.
class DialogTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const DialogTexturePosition& Get();
    // Scaled with the screen now.
    DialogTexturePosition();
    static AtlasLayout Layout();

    engine::Rect Dialog;
    engine::Rect TextBox;
};
