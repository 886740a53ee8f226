#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "Dialog" atlas: rectangles in atlas pixels (top-left origin), each scaled by Dreadkin::AutoRect::AutoTex.
class DialogTexturePosition {
public:
    // Scaled with the screen of the first call, then kept.
    static const DialogTexturePosition& Get();
    // Scaled with the screen now.
    DialogTexturePosition();
    static AtlasLayout Layout();

    engine::Rect Dialog;
    engine::Rect TextBox;
};
