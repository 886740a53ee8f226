#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "ShopUI" atlas: day plates, the hub's battle button and the buy and lock signs of the armoury's
// scrollers. Rectangles in atlas pixels (top-left origin), each scaled by Dreadkin::AutoRect::AutoTex.
class ShopTexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const ShopTexturePosition& Get();
    // Scaled with the screen now.
    ShopTexturePosition();
    static AtlasLayout Layout();

    engine::Rect DayLargePanel;
    engine::Rect MapButtonNormal;
    engine::Rect MapButtonPressed;
    engine::Rect BuyLogo;
    engine::Rect LockedLogo;
    engine::Rect SmallBuyLogo;
};
