/*
 * Holds the pixel rectangles of the 1024 by 1024 "GameUI" atlas and hands them out scaled for
 * drawing. The constructor scales the fixed cells into a table, which Get keeps through
 * ScaledTable; cells on a regular grid are instead worked out from an index at each call. Layout
 * describes the same atlas unscaled, from the same constants and cell functions, so a cell moved
 * here moves both in the description and in what is drawn.
 */
#include "hud/GameUITexturePosition.hpp"

#include <fmt/format.h>

#include "core/AutoRect.hpp"
#include "core/GameTypes.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
// Each rectangle is x, y, width and height in unscaled atlas pixels; Tex must be applied once
// before drawing.
constexpr engine::Rect kPlayerLogoBackground{290, 0, 134, 88};
constexpr engine::Rect kHPBackground{572, 50, 288, 50};
constexpr engine::Rect kHPImage = GameUITexturePosition::kHPImageCell;
constexpr engine::Rect kWeaponLogoBackground{424, 0, 148, 88};
constexpr engine::Rect kWeaponLogo{206, 347, 206, 112};
constexpr engine::Rect kWeaponSwitchButtonLeft{346, 65, 70, 63};
constexpr engine::Rect kWeaponSwitchButtonRight{346, 128, 64, 63};
constexpr engine::Rect kWeaponSwitchButtonLeftPressed{416, 65, 70, 63};
constexpr engine::Rect kWeaponSwitchButtonRightPressed{410, 128, 64, 63};
constexpr engine::Rect kPauseButtonNormal{808, 264, 78, 50};
constexpr engine::Rect kPauseButtonPressed{886, 264, 78, 50};
constexpr engine::Rect kMoveJoystick{0, 0, 198, 198};
constexpr engine::Rect kMoveJoystickThumb{198, 0, 92, 92};
constexpr engine::Rect kShootJoystick{808, 314, 198, 198};
constexpr engine::Rect kShootJoystickThumb{860, 0, 132, 124};
constexpr engine::Rect kReticle{178, 300, 64, 40};
constexpr engine::Rect kDialog{210, 100, 530, 400};
// A size, not a picture: the dialog's cell is 530 by 400, and the pause panel derives its larger
// drawn size from this rectangle.
constexpr engine::Rect kDialogSize{210, 100, 588, 444};
constexpr engine::Rect kDayClear{464, 736, 502, 120};
constexpr engine::Rect kGameOver{464, 856, 502, 120};
constexpr engine::Rect kMask{964, 292, 27, 22};
constexpr engine::Rect kSemiMaskSize{480, 0, 480, 640};
constexpr engine::Rect kSwitch{59, 426, 34, 50};

// On the regular grid index 12 would start at x 388, y 736 and reach x 582, running into the
// day-clear picture that begins at x 464, y 736. Hence its separate cell.
constexpr int kFixedWeaponLogo = 12;
constexpr engine::Rect kFixedWeaponLogoCell{808, 124, 194, 112};
// The progress's weapon list as the game ships it.
constexpr int kWeaponCount = 13;

// The divisions are done on integers before the cast, which gives whole rows. Index 5 is column 1,
// row 1: x 116, y 81 + 848 = 929.
engine::Rect AvatarLogoCell(int i) {
    return {static_cast<float>(i % 4 * 116), static_cast<float>(i / 4 * 81 + 848), 116, 81};
}

// Digit 7 is column 1, row 2: x 59, y 152 + 198 = 350. Digit 9 stands alone in the fourth row at y
// 426, with the Switch cell right beside it.
engine::Rect NumberCell(int n) {
    return {static_cast<float>(n % 3 * 59), static_cast<float>(n / 3 * 76 + 198), 59, 76};
}

// The single place where atlas pixels become scaled ones; passing an already scaled rectangle
// would scale it twice.
engine::Rect Tex(const engine::Rect& rect) {
    return Dreadkin::AutoRect::AutoTex(rect);
}
}  // namespace

const GameUITexturePosition& GameUITexturePosition::Get() {
    return ScaledTable<GameUITexturePosition>();
}

// The three weapon members hold the same cell, so they cannot tell weapons apart; the picture of a
// particular weapon comes from GetWeaponLogoRect.
GameUITexturePosition::GameUITexturePosition()
    : PlayerLogoBackground(Tex(kPlayerLogoBackground)),
      HPBackground(Tex(kHPBackground)),
      HPImage(kHPImage),
      WeaponLogoBackground(Tex(kWeaponLogoBackground)),
      WeaponLogoAssault(Tex(kWeaponLogo)),
      WeaponLogoShotgun(Tex(kWeaponLogo)),
      WeaponLogoRPG(Tex(kWeaponLogo)),
      WeaponSwitchButtonLeft(Tex(kWeaponSwitchButtonLeft)),
      WeaponSwitchButtonRight(Tex(kWeaponSwitchButtonRight)),
      WeaponSwitchButtonLeftPressed(Tex(kWeaponSwitchButtonLeftPressed)),
      WeaponSwitchButtonRightPressed(Tex(kWeaponSwitchButtonRightPressed)),
      PauseButtonNormal(Tex(kPauseButtonNormal)),
      PauseButtonPressed(Tex(kPauseButtonPressed)),
      MoveJoystick(Tex(kMoveJoystick)),
      MoveJoystickThumb(Tex(kMoveJoystickThumb)),
      ShootJoystick(Tex(kShootJoystick)),
      ShootJoystickThumb(Tex(kShootJoystickThumb)),
      Reticle(Tex(kReticle)),
      Dialog(Tex(kDialog)),
      DialogSize(Tex(kDialogSize)),
      DayClear(Tex(kDayClear)),
      GameOver(Tex(kGameOver)),
      Mask(Tex(kMask)),
      SemiMaskSize(Tex(kSemiMaskSize)),
      Switch(Tex(kSwitch)) {}

engine::Rect GameUITexturePosition::GetAvatarLogoRect(int avatarLogoIndex) {
    return Tex(AvatarLogoCell(avatarLogoIndex));
}

// Index 7 is column 2, row 1: x 388, y 112 + 512 = 624. The index is not checked, so it must be
// one from the weapon list. The result stays unscaled because Layout needs it that way.
engine::Rect GameUITexturePosition::WeaponLogoCell(int weaponLogoIndex) {
    if (weaponLogoIndex == kFixedWeaponLogo) return kFixedWeaponLogoCell;
    const int i = weaponLogoIndex;
    return {static_cast<float>(i % 5 * 194), static_cast<float>(i / 5 * 112 + 512), 194, 112};
}

engine::Rect GameUITexturePosition::GetWeaponLogoRect(int weaponLogoIndex) {
    return Tex(WeaponLogoCell(weaponLogoIndex));
}

engine::Rect GameUITexturePosition::GetNumberRect(int n) {
    // Only negatives are caught. A number above 9 still yields a cell: 10 would give x 59, y 426,
    // which is where Switch lies.
    if (n < 0) return {0, 0, 0, 0};
    return Tex(NumberCell(n));
}

engine::Rect GameUITexturePosition::GetHPTextureRect(int width) {
    // The bar is cut in atlas pixels first and scaled afterwards, so a width of 144 shows exactly
    // the left half of the 288. The width should stay within 0 to 288: the cell ends at x 860,
    // where the shooting stick's thumb begins.
    return Tex({kHPImage.x, kHPImage.y, static_cast<float>(width), kHPImage.height});
}

// Uses the constants and the cell functions directly, never Tex, since the layout describes the
// full-size atlas. An example of the overlaps: the dialog covers x 210 to 740 and y 100 to 500,
// and so nearly all of the table's weapon picture at x 206, y 347.
AtlasLayout GameUITexturePosition::Layout() {
    // Some cells overlap, as the HUD uses only some of them: those it does not show (the weapon picture of
    // the table, the switch buttons, the reticle) are painted first, so that those it shows (the panels'
    // dialog above all) keep their own pictures. The three weapon pictures share one cell; the two sizes
    // are no pictures.
    AtlasLayout layout{"GameUI",
                       1024,
                       1024,
                       {{"WeaponLogoAssault", kWeaponLogo},
                        {"WeaponSwitchButtonLeft", kWeaponSwitchButtonLeft},
                        {"WeaponSwitchButtonRight", kWeaponSwitchButtonRight},
                        {"WeaponSwitchButtonLeftPressed", kWeaponSwitchButtonLeftPressed},
                        {"WeaponSwitchButtonRightPressed", kWeaponSwitchButtonRightPressed},
                        {"Reticle", kReticle},
                        {"Dialog", kDialog},
                        {"PlayerLogoBackground", kPlayerLogoBackground},
                        {"HPBackground", kHPBackground},
                        {"HPImage", kHPImage},
                        {"WeaponLogoBackground", kWeaponLogoBackground},
                        {"PauseButtonNormal", kPauseButtonNormal},
                        {"PauseButtonPressed", kPauseButtonPressed},
                        {"MoveJoystick", kMoveJoystick},
                        {"MoveJoystickThumb", kMoveJoystickThumb},
                        {"ShootJoystick", kShootJoystick},
                        {"ShootJoystickThumb", kShootJoystickThumb},
                        {"DayClear", kDayClear},
                        {"GameOver", kGameOver},
                        {"Mask", kMask},
                        {"Switch", kSwitch}}};
    // Names run from "Weapon0" to "Weapon12"; the last gets its separate cell through
    // WeaponLogoCell.
    for (int i = 0; i < kWeaponCount; ++i)
        layout.cells.push_back({fmt::format("Weapon{}", i), WeaponLogoCell(i)});
    // Follows the number of avatar types, but the atlas has room for two rows, eight portraits: a
    // third row would end at y 1091, below the 1024 edge.
    for (int i = 0; i < Dreadkin::kAvatarTypeCount; ++i)
        layout.cells.push_back({fmt::format("Avatar{}", i), AvatarLogoCell(i)});
    for (int n = 0; n <= 9; ++n)
        layout.cells.push_back({fmt::format("Number{}", n), NumberCell(n)});
    return layout;
}
