/*
 * Keeps the ShopUI rectangles once, as constants in atlas pixels, and hands them out in two forms:
 * scaled members for drawing and the unscaled list of Layout. A changed constant therefore reaches
 * both.
 */
#include "menus/ShopTexturePosition.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
constexpr engine::Rect kDayLargePanel{0, 928, 358, 76};
// The pressed picture starts where the normal one ends, 790 + 112 = 902, and itself ends at 1014,
// inside the 1024 pixels of the atlas.
constexpr engine::Rect kMapButtonNormal{448, 790, 356, 112};
constexpr engine::Rect kMapButtonPressed{448, 902, 356, 112};
constexpr engine::Rect kBuyLogo{0, 535, 438, 192};
constexpr engine::Rect kLockedLogo{438, 535, 438, 192};
constexpr engine::Rect kSmallBuyLogo{0, 727, 448, 200};

engine::Rect Tex(const engine::Rect& rect) {
    return Dreadkin::AutoRect::AutoTex(rect);
}
}  // namespace

const ShopTexturePosition& ShopTexturePosition::Get() {
    return ScaledTable<ShopTexturePosition>();
}

ShopTexturePosition::ShopTexturePosition()
    : DayLargePanel(Tex(kDayLargePanel)),
      MapButtonNormal(Tex(kMapButtonNormal)),
      MapButtonPressed(Tex(kMapButtonPressed)),
      BuyLogo(Tex(kBuyLogo)),
      LockedLogo(Tex(kLockedLogo)),
      SmallBuyLogo(Tex(kSmallBuyLogo)) {}

AtlasLayout ShopTexturePosition::Layout() {
    return {"ShopUI",
            1024,
            1024,
            {{"DayLargePanel", kDayLargePanel},
             {"MapButtonNormal", kMapButtonNormal},
             {"MapButtonPressed", kMapButtonPressed},
             {"BuyLogo", kBuyLogo},
             {"LockedLogo", kLockedLogo},
             {"SmallBuyLogo", kSmallBuyLogo}}};
}
