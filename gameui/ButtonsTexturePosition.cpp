/*
 * Holds the pixel layout of one 512 by 512 atlas and serves it in two forms. Widgets get
 * rectangles and sizes scaled for the screen through Get or GetBulletsLogoRect, while Layout gives
 * the unscaled cells. Both forms read the same constants, so moving a picture here moves it for
 * the drawing and the lookup together.
 */
#include "gameui/ButtonsTexturePosition.hpp"

#include <fmt/format.h>

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
constexpr engine::Rect kButtonNormal{0, 0, 356, 116};
constexpr engine::Rect kButtonPressed{0, 116, 356, 116};
constexpr engine::Rect kSoundButtonNormal{356, 0, 148, 80};
constexpr engine::Rect kSoundButtonPressed{356, 80, 148, 80};
constexpr engine::Rect kLabel{0, 232, 260, 76};
// Spans x 264 to 474 and y 232 to 340, so it reaches into the icon row that starts at y 308. Icons
// 1 to 6 end at x 264 and stay clear of it.
constexpr engine::Rect kDay{264, 232, 210, 108};
constexpr int kChainSaw = 7;
constexpr int kLastWeaponType = 8;

engine::Rect BulletsLogoCell(int index) {
    // Types count from 1 and each slot is 44 wide: type 1 starts at x 0, type 3 at 88, type 8 at
    // 308. The chain saw's slot, x 264 to 308, stays unused.
    return {(index - 1) * 44.0f, 308, 44, 52};
}
}  // namespace

const ButtonsTexturePosition& ButtonsTexturePosition::Get() {
    return ScaledTable<ButtonsTexturePosition>();
}

ButtonsTexturePosition::ButtonsTexturePosition()
    : ButtonNormal(Dreadkin::AutoRect::AutoTex(kButtonNormal)),
      ButtonPressed(Dreadkin::AutoRect::AutoTex(kButtonPressed)),
      SoundButtonNormal(Dreadkin::AutoRect::AutoTex(kSoundButtonNormal)),
      SoundButtonPressed(Dreadkin::AutoRect::AutoTex(kSoundButtonPressed)),
      Label(Dreadkin::AutoRect::AutoTex(kLabel)),
      MiddleSizeButton(Dreadkin::AutoRect::AutoTex(engine::Vec2{356, 90})),
      SmallSizeButton(Dreadkin::AutoRect::AutoTex(engine::Vec2{250, 80})),
      TinySizeButton(Dreadkin::AutoRect::AutoTex(engine::Vec2{226, 80})),
      LargeLabelSize(Dreadkin::AutoRect::AutoTex(engine::Vec2{360, 76})),
      Day(Dreadkin::AutoRect::AutoTex(kDay)) {}

engine::Rect ButtonsTexturePosition::GetBulletsLogoRect(int index) {
    // Answers before the cell is computed, since slot 7 would show part of the day's picture.
    if (index == kChainSaw) return {0, 0, 0, 0};
    return Dreadkin::AutoRect::AutoTex(BulletsLogoCell(index));
}

AtlasLayout ButtonsTexturePosition::Layout() {
    // The last ammunition icon overlaps the day's picture; no weapon of the shipped list uses it, so it is
    // painted first and the day's picture over it.
    AtlasLayout layout{"Buttons", 512, 512, {}};
    for (int type = 1; type <= kLastWeaponType; ++type)
        if (type != kChainSaw)
            layout.cells.push_back({fmt::format("Bullets{}", type), BulletsLogoCell(type)});
    // Later cells cover earlier ones, so these must stay behind the icons in the list.
    layout.cells.insert(layout.cells.end(), {{"ButtonNormal", kButtonNormal},
                                             {"ButtonPressed", kButtonPressed},
                                             {"SoundButtonNormal", kSoundButtonNormal},
                                             {"SoundButtonPressed", kSoundButtonPressed},
                                             {"Label", kLabel},
                                             {"Day", kDay}});
    return layout;
}
