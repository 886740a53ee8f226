/*
 * Checks the armoury's lookup tables and small widgets by exact numbers: which rectangle of which
 * atlas an index maps to, how the rectangles shrink with the screen, and what the cash plate and
 * an upgrade row show after a call. The table tests read static tables without starting a game,
 * while the widgets are built on the stack after StartGame and inspected through their public
 * members. The widget tests run as a sequence on one object, so a step starts from the state the
 * last one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "ArmouryFixture.hpp"
#include "engine/Material.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/AvatarInfo.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/CashPanel.hpp"
#include "menus/ColorName.hpp"
#include "menus/CreditsMenuUI.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/UpgradePanel.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

namespace {

using menus_test::ArmouryFixture;

// The armoury's tables and small widgets, without a scene.
class ArmouryWidgetsTest : public ArmouryFixture {
protected:
    // Compares field by field with gtest's tolerance of four units in the last place. It serves
    // rectangles holding a computed fraction such as 188.4, which has no exact float form, so ==
    // could fail on the last bit.
    static void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.width, expected.width);
        EXPECT_FLOAT_EQ(actual.height, expected.height);
    }
};

TEST_F(ArmouryWidgetsTest, AtlasCellsAreWhereTheTablesSay) {
    struct Case {
        const char* what;
        int index;
        const char* material;
        // Weapon pictures lie in two columns of 438 by 192 cells, ten to the first sheet. Index 9
        // is column 9 % 2 = 1, row 9 / 2 = 4, so x = 438 and y = 4 * 192 = 768; index 11 is cell 1
        // of the second sheet, so x = 438 and y = 0.
        engine::Rect rect;
    } const pictures[] = {
        {"weapon 11", 11, "Weapons2", {438, 0, 438, 192}},
        {"weapon 4", 4, "Weapons", {0, 384, 438, 192}},
        {"weapon 0", 0, "Weapons", {0, 0, 438, 192}},
        {"weapon 9", 9, "Weapons", {438, 768, 438, 192}},
        {"weapon 10", 10, "Weapons2", {0, 0, 438, 192}},
        {"the armour after 13 weapons", 13, "Weapons2", {438, 192, 438, 192}},
    };
    for (const Case& c : pictures) {
        const TexturePosInfo info = WeaponsLogoTexturePosition::GetWeaponTextureRect(c.index);
        ASSERT_NE(info.m_Material, nullptr) << c.what;
        EXPECT_EQ(info.m_Material->name(), c.material) << c.what;
        EXPECT_EQ(info.m_TexRect, c.rect) << c.what;
    }
    // Icons lie four to a row in cells of 112: 13 is column 1, row 3, giving x = 112 and y = 336,
    // and 6 is column 2, row 1, giving x = 224 and y = 112.
    EXPECT_EQ(WeaponsLogoTexturePosition::GetWeaponIconTextureRect(13), (engine::Rect{112, 336, 112, 112}));
    EXPECT_EQ(WeaponsLogoTexturePosition::GetWeaponIconTextureRect(6), (engine::Rect{224, 112, 112, 112}));
    EXPECT_EQ(WeaponsLogoTexturePosition::Get().WeaponLogoSize, (engine::Vec2{438, 192}));
    EXPECT_EQ(WeaponsLogoTexturePosition::Get().WeaponLogoSpacing, (engine::Vec2{0, 86}));

    AvatarTexturePosition::InitLogosTexturePos();
    const AvatarTexturePosition& avatar = AvatarTexturePosition::Get();
    // Logos lie in two columns of 448 by 200: logo 5 is column 1, row 2, giving 448 and 400. Eight
    // logos fill four rows, so the frame starts at y = 4 * 200 = 800.
    EXPECT_EQ(avatar.AvatarLogo[5], (engine::Rect{448, 400, 448, 200}));
    EXPECT_EQ(avatar.AvatarLogo[0], (engine::Rect{0, 0, 448, 200}));
    EXPECT_EQ(avatar.AvatarLogo[7], (engine::Rect{448, 600, 448, 200}));
    EXPECT_EQ(avatar.Frame, (engine::Rect{0, 800, 490, 222}));
    EXPECT_EQ(avatar.Mask, (engine::Rect{896, 0, 27, 22}));

    EXPECT_EQ(ArenaMenuTexturePosition::Get().CashPanel, (engine::Rect{0, 716, 314, 60}));
    EXPECT_EQ(ArenaMenuTexturePosition::Get().StarFullSelected, (engine::Rect{532, 942, 24, 22}));
    EXPECT_EQ(ShopTexturePosition::Get().MapButtonPressed, (engine::Rect{448, 902, 356, 112}));
}

// A half-size screen draws from the half-size atlases: the tables the screens read follow it.
TEST_F(ArmouryWidgetsTest, TheCharacterAndCreditsTablesFollowTheScreensSize) {
    EXPECT_EQ(AvatarTexturePosition::Get().Frame, (engine::Rect{0, 800, 490, 222}));
    EXPECT_EQ(CreditsMenuTexturePosition::Background(), (engine::Rect{0, 0, 960, 640}));
    // Half of 960 by 640, so the expected numbers below are the full-size ones times 0.5. The
    // avatar table is filled again before it is read; the credits background is read without such
    // a call.
    runtime->SetScreenSize(480, 320);
    AvatarTexturePosition::InitLogosTexturePos();
    const AvatarTexturePosition& avatar = AvatarTexturePosition::Get();
    EXPECT_EQ(avatar.Frame, (engine::Rect{0, 400, 245, 111}));
    // Halves are kept as fractions: a width of 27 becomes 13.5, not 13 or 14.
    EXPECT_EQ(avatar.Mask, (engine::Rect{448, 0, 13.5f, 11}));
    EXPECT_EQ(avatar.AvatarLogoSize, (engine::Vec2{224, 100}));
    EXPECT_EQ(avatar.AvatarLogoSpacing, (engine::Vec2{0, 41}));
    EXPECT_EQ(avatar.AvatarLogo[5], (engine::Rect{224, 200, 224, 100}));
    EXPECT_EQ(CreditsMenuTexturePosition::Background(), (engine::Rect{0, 0, 480, 320}));
}

TEST_F(ArmouryWidgetsTest, TheGeneratedAtlasesHoldEveryCellTheirTablesName) {
    for (const AtlasLayout& layout : {ArenaMenuTexturePosition::Layout(), ShopTexturePosition::Layout(),
                                      AvatarTexturePosition::Layout()}) {
        engine::Material* material = UIResourceMgr::GetInstance().GetMaterial(layout.name);
        ASSERT_NE(material, nullptr) << layout.name;
        ASSERT_NE(material->mainTexture(), nullptr) << layout.name;
        for (const AtlasCell& cell : layout.cells) {
            // Touching the sheet's edge is allowed; a cell that ran further would draw from
            // outside its picture.
            EXPECT_LE(cell.rect.xMax(), static_cast<float>(layout.width)) << layout.name << " " << cell.name;
            EXPECT_LE(cell.rect.yMax(), static_cast<float>(layout.height)) << layout.name << " " << cell.name;
        }
    }
    const auto weapons = WeaponsLogoTexturePosition::Layouts();
    ASSERT_EQ(weapons.size(), 3u);
    // Thirteen weapons and the armour; thirteen icons and the empty slot.
    EXPECT_EQ(weapons[0].cells.size() + weapons[1].cells.size(), 14u);
    EXPECT_EQ(weapons[2].cells.size(), 14u);
    // Index 13 is the armour among the pictures but the empty slot among the icons, so the same
    // number means different things in the two lookups.
    EXPECT_EQ(weapons[2].cells[13].name, "Empty");
}

TEST_F(ArmouryWidgetsTest, TheCashPlateShowsCashAndCost) {
    StartGame();
    CashPanel plate;
    plate.SetCash(12345);
    EXPECT_EQ(plate.cashText.GetText(), "$12,345");
    plate.SetCash(0);
    EXPECT_EQ(plate.cashText.GetText(), "$0");
    EXPECT_EQ(plate.cashText.GetColor(), ColorName::fontColor_orange);
    // The cash row is empty: the picture is centred on the canvas origin and the text has no room.
    EXPECT_EQ(plate.backPanel.GetRect(), (engine::Rect{0, 0, 0, 0}));
    // The text sits 40 right of the plate's left edge, takes 0.6 of its width and is 10 less than
    // its height. From an empty plate that gives a width of 0 and a height of 0 - 10 = -10, which
    // is not clamped.
    EXPECT_EQ(plate.cashText.GetRect(), (engine::Rect{40, 0, 0, -10}));

    EXPECT_FALSE(plate.costPanel.GetVisible());
    EXPECT_FALSE(plate.costPanel.GetEnable());
    plate.SetCost(1234567);
    EXPECT_TRUE(plate.costPanel.GetVisible());
    EXPECT_TRUE(plate.costText.GetVisible());
    EXPECT_EQ(plate.costText.GetText(), "-$1,234,567");
    EXPECT_EQ(plate.costText.GetColor(), ColorName::fontColor_red);
    EXPECT_EQ(plate.costPanel.GetRect(), (engine::Rect{688, 56, 314, 60}));
    // The same insets on the 314 by 60 cost plate: x = 688 + 40 = 728, width 314 * 0.6 = 188.4,
    // height 60 - 10 = 50.
    ExpectRect(plate.costText.GetRect(), {728, 56, 188.4f, 50});
    plate.SetCostPanelPosition({650, 170, 314, 60});
    EXPECT_EQ(plate.costPanel.GetRect(), (engine::Rect{650, 170, 314, 60}));
    // Moving the plate carries its text along, 650 + 40 = 690.
    ExpectRect(plate.costText.GetRect(), {690, 170, 188.4f, 50});
    plate.DisableCost();
    EXPECT_FALSE(plate.costPanel.GetVisible());
    EXPECT_FALSE(plate.costText.GetVisible());
}

TEST_F(ArmouryWidgetsTest, AnUpgradeRowIsLaidOutByItsIndex) {
    StartGame();
    UpgradePanel row(engine::Rect{500, 265, 424, 108}, 2);
    EXPECT_EQ(row.selectPanelButton.GetRect(), (engine::Rect{500, 265, 424, 108}));
    // Stars stand edge to edge, 24 apart, starting 72 right of and 25 above the row's corner: the
    // first at 500 + 72 = 572, the tenth at 572 + 9 * 24 = 788, both at y = 265 + 25 = 290.
    EXPECT_EQ(row.stars[9].GetRect(), (engine::Rect{788, 290, 24, 22}));
    EXPECT_EQ(row.starsBackground[0].GetRect(), (engine::Rect{572, 290, 24, 22}));
    EXPECT_EQ(row.currentValueText.GetRect(), (engine::Rect{688, 309, 92, 32}));
    EXPECT_EQ(row.buttonText.GetRect(), (engine::Rect{556, 273, 175, 68}));
    EXPECT_EQ(row.bulletLogo.GetRect(), (engine::Rect{656, 311, 44, 52}));
    // Above the canvas: never seen.
    EXPECT_EQ(row.arrowImage.GetRect(), (engine::Rect{776, 1327, 36, 26}));
    EXPECT_EQ(row.nextValueText.GetRect(), (engine::Rect{810, 1309, 92, 32}));
    EXPECT_FALSE(row.bulletLogo.GetVisible());
}

TEST_F(ArmouryWidgetsTest, RowValuesStarsAndSelection) {
    StartGame();
    UpgradePanel row(engine::Rect{500, 465, 424, 108}, 0);
    struct Case {
        float current, next;
        // uType picks the suffix: 0 gives none, 1 gives s and 2 gives %.
        int maxLevel, level, uType;
        const char* currentText;
        const char* nextText;
        // False at the top level, where there is no next value to offer; nextText is then null and
        // is not compared.
        bool nextShown;
    } const cases[] = {
        {0.15f, 0.1425f, 5, 1, 1, "0.15s", "0.14s", true},
        {123.456f, 135.8f, 10, 2, 0, "123", "135", true},
        {60.0f, 63.0f, 5, 0, 2, "60%", "63%", true},
        {19.33f, 21.26f, 10, 10, 0, "19.3", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentText);
        row.VisibleAll();
        // Spare digits are cut, not rounded: 135.8 shows as 135, while 19.33 keeps one decimal and
        // 0.15 keeps two.
        row.UpdateInfo(c.current, c.next, c.maxLevel, c.level, c.uType);
        EXPECT_EQ(row.currentValueText.GetText(), c.currentText);
        EXPECT_EQ(row.nextValueText.GetVisible(), c.nextShown);
        EXPECT_EQ(row.arrowImage.GetVisible(), c.nextShown);
        if (c.nextText) {
            EXPECT_EQ(row.nextValueText.GetText(), c.nextText);
        }
        // Backgrounds count the levels there are and stars the levels reached: with maxLevel 5 and
        // level 1, five backgrounds show and one star.
        for (int s = 0; s < UpgradePanel::kStarCount; ++s) {
            EXPECT_EQ(row.starsBackground[static_cast<std::size_t>(s)].GetVisible(), s < c.maxLevel) << s;
            EXPECT_EQ(row.stars[static_cast<std::size_t>(s)].GetVisible(), s < c.level) << s;
        }
    }
    // The last case left ten stars filled, so this has to hide seven of them.
    row.UpdateStar(3);
    for (int s = 0; s < UpgradePanel::kStarCount; ++s)
        EXPECT_EQ(row.stars[static_cast<std::size_t>(s)].GetVisible(), s < 3) << s;

    const ArenaMenuTexturePosition& tex = ArenaMenuTexturePosition::Get();
    row.Select(true);
    EXPECT_EQ(row.selectPanelButton.GetState(), UIButtonBase::Pressed);
    EXPECT_EQ(TextureRect(row.stars[0]), tex.StarFullSelected);
    EXPECT_EQ(TextureRect(row.starsBackground[0]), tex.StarEmptySelected);
    EXPECT_EQ(TextureRect(row.arrowImage), tex.ArrowSelected);
    row.Select(false);
    EXPECT_EQ(row.selectPanelButton.GetState(), UIButtonBase::Normal);
    EXPECT_EQ(TextureRect(row.stars[0]), tex.StarFull);
    EXPECT_EQ(TextureRect(row.arrowImage), tex.Arrow);

    // The ammunition form: its picture, no arrow, no stars.
    row.UpdateInfo("x300", "+150", 4);
    // This overload shows its texts as given, with no suffix added; its 4 is the number that picks
    // the bullet picture.
    EXPECT_EQ(row.currentValueText.GetText(), "x300");
    EXPECT_TRUE(row.bulletLogo.GetVisible());
    EXPECT_EQ(TextureRect(row.bulletLogo), ButtonsTexturePosition::GetBulletsLogoRect(4));
    EXPECT_FALSE(row.arrowImage.GetVisible());
    for (int s = 0; s < UpgradePanel::kStarCount; ++s) {
        EXPECT_FALSE(row.stars[static_cast<std::size_t>(s)].GetVisible());
        EXPECT_FALSE(row.starsBackground[static_cast<std::size_t>(s)].GetVisible());
    }
    row.HideAll();
    EXPECT_FALSE(row.bulletLogo.GetVisible());
    EXPECT_FALSE(row.selectPanelButton.GetVisible());
    // Visibility and enabling are separate switches: HideAll is checked for the first,
    // DisableUpgrade for the second.
    row.DisableUpgrade();
    EXPECT_FALSE(row.selectPanelButton.GetEnable());
}

TEST_F(ArmouryWidgetsTest, TheTextsAreTheGamesOwn) {
    EXPECT_EQ(AvatarInfo::AVATAR_NAME[7], "B.E.A.F.");
    EXPECT_EQ(AvatarInfo::AVATAR_INFO[1].substr(0, 30), "THIS STOUT LITTLE FELLA HAS TH");
    // The count is asserted before entries up to 38 are read, as indexing past the end is
    // undefined.
    ASSERT_EQ(AvatarInfo::TIPS_INO.size(), 39u);
    EXPECT_EQ(AvatarInfo::TIPS_INO[21],
              "Worker has amazing strength. Weight of weapons has no bearing on him.");
    EXPECT_EQ(AvatarInfo::TIPS_INO[22],
              "B.E.A.F is a very powerful warrior whose abilities are way better than others.");
    EXPECT_EQ(AvatarInfo::TIPS_INO[24],
              "Marine is a powerful solider, capable of dealing great damage to enemies.");
    EXPECT_EQ(AvatarInfo::TIPS_INO[38], "When you feel the pinch, you'd better focus on 1 weapon.");
}

}  // namespace
