/*
 * Exercises the one shared UIResourceMgr, which SetUp empties so that each test starts without
 * entries, and the texture tables that go with its atlases. What the cache did is read from its
 * list and from how often a log line was written. A name that was not found takes an entry too, so
 * hits and misses alike are looked up and logged once.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "core/AutoRect.hpp"

namespace {

class UIResourceMgrTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        mgr.UnloadAllUIMaterials();
    }
    UIResourceMgr& mgr = UIResourceMgr::GetInstance();
};

TEST_F(UIResourceMgrTest, LoadsOnceAndKeepsTheAnswer) {
    engine::Material* buttons = MakeMaterial("Buttons");
    EXPECT_EQ(mgr.GetMaterial("Buttons"), buttons);
    EXPECT_EQ(mgr.GetMaterial("Buttons"), buttons);
    // One line for two calls: the second answer came from the cache.
    EXPECT_EQ(CountLog("UI       Buttons   Resource  Loaded."), 1);
    ASSERT_EQ(mgr.GetMaterialList().size(), 1u);
    EXPECT_EQ(mgr.GetMaterialList()[0].name, "Buttons");
}

TEST_F(UIResourceMgrTest, HalfSizeScreensLoadTheSmallAtlasUnderTheSameName) {
    runtime->SetScreenSize(480, 320);
    Dreadkin::AutoRect::ResetResolution();
    engine::Material* small = MakeMaterial("Buttons_3gs");
    // The full-size atlas exists as well, so getting `small` shows a choice by screen size, not a
    // fallback.
    MakeMaterial("Buttons");
    EXPECT_EQ(mgr.GetMaterial("Buttons"), small);
    EXPECT_EQ(mgr.GetMaterialList()[0].name, "Buttons");
    EXPECT_EQ(CountLog("UI       Buttons   Resource  Loaded."), 1);
    // The table built on this screen is at half size.
    ButtonsTexturePosition table;
    EXPECT_EQ(table.ButtonPressed, (engine::Rect{0, 58, 178, 58}));
    EXPECT_EQ(table.TinySizeButton, (engine::Vec2{113, 40}));
    EXPECT_EQ(DialogTexturePosition().Dialog, (engine::Rect{0, 0, 287, 153}));
}

TEST_F(UIResourceMgrTest, MissingAtlasLogsOnceUntilTheCacheIsEmptied) {
    EXPECT_EQ(mgr.GetMaterial("Nowhere"), nullptr);
    EXPECT_EQ(mgr.GetMaterial("Nowhere"), nullptr);
    EXPECT_EQ(CountLog("load material error: Nowhere"), 1);
    mgr.UnloadAllUIMaterials();
    EXPECT_EQ(mgr.GetMaterial("Nowhere"), nullptr);
    // The log keeps its earlier line, so two means one new failed lookup.
    EXPECT_EQ(CountLog("load material error: Nowhere"), 2);
}

TEST_F(UIResourceMgrTest, PreloadsEachScreensAtlases) {
    mgr.LoadAllUIMaterials();
    std::vector<std::string> names;
    for (const MaterialInfo& info : mgr.GetMaterialList())
        names.push_back(info.name);
    // Vectors compare in order, so this fixes the loading order too.
    EXPECT_EQ(names, (std::vector<std::string>{"ArenaMenu", "Buttons", "ShopUI", "Weapons", "Weapons2",
                                               "Weapons3", "Avatar", "Dialog"}));
    mgr.LoadMapUIMaterials();
    EXPECT_EQ(mgr.GetMaterialList().size(), 9u);  // only "Map" is new
}

TEST_F(UIResourceMgrTest, UnloadingOneEntry) {
    MakeMaterial("A");
    MakeMaterial("B");
    mgr.GetMaterial("A");
    mgr.GetMaterial("B");
    mgr.UnLoadMaterial("A");
    EXPECT_TRUE(LogContains("UnLoad UI Resource:A"));
    ASSERT_EQ(mgr.GetMaterialList().size(), 1u);
    EXPECT_EQ(mgr.GetMaterialList()[0].name, "B");
    mgr.UnLoadMaterial("A");
    // The second unload finds no entry; it logs the error and leaves B alone.
    EXPECT_TRUE(LogContains("Unload material error: A"));
    EXPECT_EQ(mgr.GetMaterialList().size(), 1u);
}

TEST_F(UIResourceMgrTest, ANewRuntimeStartsWithAnEmptyCache) {
    MakeMaterial("A");
    mgr.GetMaterial("A");
    Restart();
    EXPECT_EQ(mgr.GetMaterial("A"), nullptr);
    // The one entry is the miss itself.
    EXPECT_EQ(mgr.GetMaterialList().size(), 1u);
}

TEST_F(UIResourceMgrTest, BulletsLogos) {
    // Logos count from 1 and lie 44 apart: number 3 starts at (3 - 1) * 44 = 88. Number 7 gets an
    // empty rectangle.
    EXPECT_EQ(ButtonsTexturePosition::GetBulletsLogoRect(1), (engine::Rect{0, 308, 44, 52}));
    EXPECT_EQ(ButtonsTexturePosition::GetBulletsLogoRect(3), (engine::Rect{88, 308, 44, 52}));
    EXPECT_EQ(ButtonsTexturePosition::GetBulletsLogoRect(7), (engine::Rect{0, 0, 0, 0}));
    runtime->SetScreenSize(480, 320);
    // The rectangle follows the screen size at the time of the call.
    EXPECT_EQ(ButtonsTexturePosition::GetBulletsLogoRect(3), (engine::Rect{44, 154, 22, 26}));
}

}  // namespace
