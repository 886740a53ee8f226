/*
 * Finds the atlas cell of a weapon's logo or icon and describes the same atlases for whoever needs
 * their layout. Lookups and Layouts share LogoCell and IconCell, so both follow a change to the
 * grid; the lookups scale the cells with AutoTex, while Layouts gives them unscaled.
 */
#include "menus/WeaponsLogoTexturePosition.hpp"

#include <fmt/format.h>

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"
#include "gameui/UIResourceMgr.hpp"

namespace {
using Dreadkin::AutoRect;

constexpr engine::Vec2 kLogoSize{438, 192};
constexpr engine::Vec2 kLogoSpacing{0, 86};
constexpr float kIconSize = 112;
// The shipped list has 13 weapons: "Weapons2" holds the last three and the armour.
constexpr int kSecondAtlasCells = 4;
constexpr int kIconCells = 14;

// Cells run left to right in two columns, then down: cell 5 is column 1, row 2, at (438, 384).
engine::Rect LogoCell(int c) {
    return {static_cast<float>(c % 2) * kLogoSize.x, static_cast<float>(c / 2) * kLogoSize.y, kLogoSize.x,
            kLogoSize.y};
}

// Four columns of 112 take 448 of the sheet's 512 pixels; index 6 is column 2, row 1, at (224,
// 112).
engine::Rect IconCell(int index) {
    return {static_cast<float>(index % 4) * kIconSize, static_cast<float>(index / 4) * kIconSize, kIconSize,
            kIconSize};
}

std::string PictureName(int index, int armourIndex) {
    return index == armourIndex ? std::string("Armour") : fmt::format("Weapon {}", index);
}
}  // namespace

const WeaponsLogoTexturePosition& WeaponsLogoTexturePosition::Get() {
    return ScaledTable<WeaponsLogoTexturePosition>();
}

WeaponsLogoTexturePosition::WeaponsLogoTexturePosition()
    : WeaponLogoSize(AutoRect::AutoTex(kLogoSize)), WeaponLogoSpacing(AutoRect::AutoTex(kLogoSpacing)) {}

// Numbering starts again at 0 in the second atlas. With ten cells in the first, the armour's index
// 13 becomes cell 3 of "Weapons2", at (438, 192) before scaling.
TexturePosInfo WeaponsLogoTexturePosition::GetWeaponTextureRect(int index) {
    const bool first = index < kCellsInFirstAtlas;
    const int cell = first ? index : index - kCellsInFirstAtlas;
    engine::Material* material = UIResourceMgr::GetInstance().GetMaterial(first ? "Weapons" : "Weapons2");
    return TexturePosInfo(material, AutoRect::AutoTex(LogoCell(cell)));
}

engine::Rect WeaponsLogoTexturePosition::GetWeaponIconTextureRect(int index) {
    return AutoRect::AutoTex(IconCell(index));
}

std::vector<AtlasLayout> WeaponsLogoTexturePosition::Layouts() {
    // The armour takes the last cell of the second atlas, 10 + 4 - 1 = 13, which is how
    // PictureName tells it from a weapon.
    const int armour = kCellsInFirstAtlas + kSecondAtlasCells - 1;
    AtlasLayout weapons{"Weapons", 1024, 1024, {}};
    for (int c = 0; c < kCellsInFirstAtlas; ++c)
        weapons.cells.push_back({PictureName(c, armour), LogoCell(c)});
    AtlasLayout weapons2{"Weapons2", 1024, 512, {}};
    for (int c = 0; c < kSecondAtlasCells; ++c)
        weapons2.cells.push_back({PictureName(kCellsInFirstAtlas + c, armour), LogoCell(c)});
    AtlasLayout icons{"Weapons3", 512, 512, {}};
    for (int c = 0; c < kIconCells; ++c)
        icons.cells.push_back(
            {c == kEmptySlotIcon ? std::string("Empty") : fmt::format("{}", c), IconCell(c)});
    return {weapons, weapons2, icons};
}

// The normal and pressed pictures of each button are equal in size, 416 x 91 and 235 x 77, so a
// press changes the look without resizing the button.
WeaponUpgradeTexturePosition::WeaponUpgradeTexturePosition()
    : ButtonNormal(AutoRect::AutoTex(engine::Rect{0, 79, 416, 91})),
      ButtonPress(AutoRect::AutoTex(engine::Rect{0, 170, 416, 91})),
      CashPanel(AutoRect::AutoTex(engine::Rect{0, 0, 310, 79})),
      ArrowImage(AutoRect::AutoTex(engine::Rect{960, 0, 43, 19})),
      UpgradeButtonNormal(AutoRect::AutoTex(engine::Rect{0, 261, 235, 77})),
      UpgradeButtonPressed(AutoRect::AutoTex(engine::Rect{235, 261, 235, 77})) {}
