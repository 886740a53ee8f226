/*
 * Checks the rectangles that cut the HUD's pictures from the "GameUI" atlas. Static calculators
 * turn an index into a cell at the current screen's scale, a table object holds the single
 * pictures, and Layout names the cells of the full-size atlas. The same picture has to get the
 * same cell from each of them, as weapon 12 does.
 */
#include <gtest/gtest.h>

#include <string>

#include "RuntimeFixture.hpp"
#include "engine/Runtime.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "uikit/ResolutionConstant.hpp"

namespace {

class GameUITexturePositionTest : public test_support::RuntimeFixture {
protected:
    void TearDown() override {
        // R is static and outlives the test, so it is put back for the next one.
        ResolutionConstant::R = 1.0f;
        RuntimeFixture::TearDown();
    }
};

TEST_F(GameUITexturePositionTest, CellCalculatorsFollowTheirGrids) {
    struct Case {
        const char* name;
        engine::Rect got;
        engine::Rect expected;
    };
    // Portraits run four to a row, weapons five, digits three. Weapon 7 is row 1, column 2: x = 2
    // * 194 = 388, y = 512 + 112 = 624. By that rule weapon 12 would fall at (388, 736).
    const Case cases[] = {
        {"portrait 0", GameUITexturePosition::GetAvatarLogoRect(0), {0, 848, 116, 81}},
        {"portrait 5", GameUITexturePosition::GetAvatarLogoRect(5), {116, 929, 116, 81}},
        {"weapon 0", GameUITexturePosition::GetWeaponLogoRect(0), {0, 512, 194, 112}},
        {"weapon 7", GameUITexturePosition::GetWeaponLogoRect(7), {388, 624, 194, 112}},
        {"weapon 11", GameUITexturePosition::GetWeaponLogoRect(11), {194, 736, 194, 112}},
        {"weapon 12 has its own cell", GameUITexturePosition::GetWeaponLogoRect(12), {808, 124, 194, 112}},
        {"digit 0", GameUITexturePosition::GetNumberRect(0), {0, 198, 59, 76}},
        {"digit 5", GameUITexturePosition::GetNumberRect(5), {118, 274, 59, 76}},
        {"digit 9", GameUITexturePosition::GetNumberRect(9), {0, 426, 59, 76}},
        {"a negative digit is empty", GameUITexturePosition::GetNumberRect(-1), {0, 0, 0, 0}},
        {"hp bar cut", GameUITexturePosition::GetHPTextureRect(146), {572, 0, 146, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST_F(GameUITexturePositionTest, HalfSizeScreensHalveAllButTheFullBar) {
    // The size is set before the table is built, as its cells are expected already halved: 808,
    // 264, 78, 50 become 404, 132, 39, 25.
    runtime->SetScreenSize(480, 320);
    const GameUITexturePosition table;
    EXPECT_EQ(table.PauseButtonNormal, (engine::Rect{404, 132, 39, 25}));
    EXPECT_EQ(table.HPImage, (engine::Rect{572, 0, 288, 50})) << "cut and scaled later";
    // The argument is a width in full-size pixels, halved along with the start.
    EXPECT_EQ(GameUITexturePosition::GetHPTextureRect(100), (engine::Rect{286, 0, 50, 25}));
    EXPECT_EQ(GameUITexturePosition::GetWeaponLogoRect(12), (engine::Rect{404, 62, 97, 56}));
    EXPECT_EQ(GameUITexturePosition::WeaponLogoCell(12), (engine::Rect{808, 124, 194, 112}))
        << "never scaled";
}

TEST_F(GameUITexturePositionTest, TheGeneratedAtlasHoldsEveryPictureTheHudShows) {
    const AtlasLayout layout = GameUITexturePosition::Layout();
    EXPECT_EQ(layout.name, "GameUI");
    EXPECT_EQ(layout.width, 1024);
    EXPECT_EQ(layout.height, 1024);
    auto cell = [&](const std::string& name) {
        for (const AtlasCell& c : layout.cells)
            if (c.name == name) return c.rect;
        // ASSERT cannot be used in a lambda that returns a value; this records the failure and
        // lets the other checks run on.
        ADD_FAILURE() << "no cell " << name;
        return engine::Rect{};
    };
    EXPECT_EQ(cell("PauseButtonNormal"), (engine::Rect{808, 264, 78, 50}));
    EXPECT_EQ(cell("Mask"), (engine::Rect{964, 292, 27, 22}));
    EXPECT_EQ(cell("Weapon12"), (engine::Rect{808, 124, 194, 112}));
    EXPECT_EQ(cell("Avatar7"), (engine::Rect{348, 929, 116, 81}));
    EXPECT_EQ(cell("Number9"), (engine::Rect{0, 426, 59, 76}));
    // Every cell lies inside the atlas.
    for (const AtlasCell& c : layout.cells) {
        EXPECT_GE(c.rect.x, 0) << c.name;
        EXPECT_GE(c.rect.y, 0) << c.name;
        // The far edges lie past the last pixel, so 1024 is still inside.
        EXPECT_LE(c.rect.xMax(), 1024) << c.name;
        EXPECT_LE(c.rect.yMax(), 1024) << c.name;
    }
}

}  // namespace
