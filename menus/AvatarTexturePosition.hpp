#pragma once
#include <array>

#include "core/GameTypes.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "Avatar" atlas: the eight character pictures in AvatarType order, two per row, the frame around a
// scroller's centre slot and the mask of the scrollers' icons. Rectangles in atlas pixels (top-left
// origin), each scaled by Dreadkin::AutoRect::AutoTex.
class AvatarTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const AvatarTexturePosition& Get();
    // Scaled with the screen now; the pictures too.
    AvatarTexturePosition();
    // Fills AvatarLogo of the shared table for the screen now.
    static void InitLogosTexturePos();
    static AtlasLayout Layout();

    engine::Rect Frame;
    engine::Rect Mask;
    engine::Vec2 AvatarLogoSize;
    engine::Vec2 AvatarLogoSpacing;
    std::array<engine::Rect, Dreadkin::kAvatarTypeCount> AvatarLogo{};
};
