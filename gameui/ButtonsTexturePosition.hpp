#pragma once
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "Buttons" atlas, shared by many screens: rectangles in atlas pixels (top-left origin) and sizes, each
// scaled by Dreadkin::AutoRect::AutoTex.
class ButtonsTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const ButtonsTexturePosition& Get();
    // Scaled with the screen now.
    ButtonsTexturePosition();

    // The ammunition icon of a weapon type (1 to 8); the chain saw (7) has none: an empty rectangle.
    // Scaled at each call.
    static engine::Rect GetBulletsLogoRect(int index);
    static AtlasLayout Layout();

    engine::Rect ButtonNormal;
    engine::Rect ButtonPressed;
    engine::Rect SoundButtonNormal;
    engine::Rect SoundButtonPressed;
    engine::Rect Label;
    engine::Vec2 MiddleSizeButton;
    engine::Vec2 SmallSizeButton;
    engine::Vec2 TinySizeButton;
    engine::Vec2 LargeLabelSize;
    engine::Rect Day;
};
