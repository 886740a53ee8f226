#pragma once
#include <vector>

#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"
#include "gameui/TexturePosInfo.hpp"

// The weapon pictures of the armoury, by the weapon's index in the progress's list: the large pictures
// of "Weapons" (cells 0 to 9) and "Weapons2" (cells 10 on; the armour takes the cell after the last
// weapon), two per row, and the 112 x 112 icons of "Weapons3", four per row, whose cell 13 is the empty
// battle slot.
class WeaponsLogoTexturePosition {
public:
    static constexpr int kCellsInFirstAtlas = 10;
    static constexpr int kEmptySlotIcon = 13;

    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const WeaponsLogoTexturePosition& Get();
    // Scaled with the screen now.
    WeaponsLogoTexturePosition();

    // The large picture's atlas and its cell, scaled now; the atlas is null when it cannot be loaded.
    static TexturePosInfo GetWeaponTextureRect(int index);
    // The icon's cell of "Weapons3", scaled now.
    static engine::Rect GetWeaponIconTextureRect(int index);
    // "Weapons", "Weapons2" and "Weapons3".
    static std::vector<AtlasLayout> Layouts();

    engine::Vec2 WeaponLogoSize;
    engine::Vec2 WeaponLogoSpacing;
};

// An atlas table whose static constructor fills six rectangles that no screen reads.
class WeaponUpgradeTexturePosition {
public:
    WeaponUpgradeTexturePosition();

    engine::Rect ButtonNormal;
    engine::Rect ButtonPress;
    engine::Rect CashPanel;
    engine::Rect ArrowImage;
    engine::Rect UpgradeButtonNormal;
    engine::Rect UpgradeButtonPressed;
};
