#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "ArmouryFixture.hpp"
#include "Screenshots.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"
#include "gameui/AtlasLayout.hpp"
#include "gameui/UIImageScroller.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

namespace {

using Capture = test_support::ScreenPixels;

// The hub and its three screens, captured headless once the scene's fade has cleared, against the
// generated atlases they draw.
class ArmouryScreenshotTest : public menus_test::ArmouryFixture {
protected:
    void Enter() {
        EnterHub([](Dreadkin::GameState& state) { state.AddCash(50000); });
        for (int i = 0; i < 600; ++i) {
            const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
            if (!fade || fade->FadeOutComplete()) break;
            StepFrames(1);
        }
    }
    Capture Shoot(const char* file) {
        StepFrames(2);
        return test_support::CaptureAndKeep(*runtime, file);
    }
    // The screen pixel at (x, y) shows the texel (u, v) of the atlas (atlas pixels, y down).
    static void ExpectTexel(const Capture& capture, int x, int y, const char* atlas, int u, int v,
                            const char* what) {
        engine::Material* material = engine::Resources::GetMaterial(atlas);
        ASSERT_NE(material, nullptr) << atlas;
        const engine::Color32 texel = material->mainTexture()->GetPixel(u, v);
        const std::uint8_t* pixel = capture.At(x, y);
        EXPECT_NEAR(pixel[0], texel.r, 3) << what;
        EXPECT_NEAR(pixel[1], texel.g, 3) << what;
        EXPECT_NEAR(pixel[2], texel.b, 3) << what;
    }
    // The same for a picture squeezed or stretched to its place: its texel within `rows` rows of (u, v).
    static void ExpectTexelNear(const Capture& capture, int x, int y, const char* atlas, int u, int v,
                                int rows, const char* what) {
        engine::Material* material = engine::Resources::GetMaterial(atlas);
        ASSERT_NE(material, nullptr) << atlas;
        const std::uint8_t* pixel = capture.At(x, y);
        int best = 1000;
        for (int d = -rows; d <= rows; ++d) {
            const engine::Color32 texel = material->mainTexture()->GetPixel(u, v + d);
            best = std::min(best, std::max({std::abs(pixel[0] - texel.r), std::abs(pixel[1] - texel.g),
                                            std::abs(pixel[2] - texel.b)}));
        }
        EXPECT_LE(best, 3) << what;
    }
    // The pixel has a colour of the picture in `cell` of the atlas: a picture the scroller scales shows
    // there.
    static void ExpectColourOfCell(const Capture& capture, int x, int y, const char* atlas,
                                   const engine::Rect& cell, const char* what) {
        engine::Material* material = engine::Resources::GetMaterial(atlas);
        ASSERT_NE(material, nullptr) << atlas;
        const std::uint8_t* pixel = capture.At(x, y);
        bool found = false;
        for (int v = static_cast<int>(cell.y); v < static_cast<int>(cell.yMax()) && !found; ++v)
            for (int u = static_cast<int>(cell.x); u < static_cast<int>(cell.xMax()) && !found; ++u) {
                const engine::Color32 t = material->mainTexture()->GetPixel(u, v);
                found = t.a == 255 && std::abs(pixel[0] - t.r) <= 2 && std::abs(pixel[1] - t.g) <= 2 &&
                        std::abs(pixel[2] - t.b) <= 2;
            }
        EXPECT_TRUE(found) << what;
    }
    // The character stands in front of the background: the pixel is not the background's.
    static void ExpectModel(const Capture& capture, int x, int y, const char* what) {
        const engine::Color32 ground =
            engine::Resources::GetMaterial("ArenaMenu")->mainTexture()->GetPixel(450, 189);
        const std::uint8_t* pixel = capture.At(x, y);
        EXPECT_GT(
            std::abs(pixel[0] - ground.r) + std::abs(pixel[1] - ground.g) + std::abs(pixel[2] - ground.b), 30)
            << what;
    }
};

TEST_F(ArmouryScreenshotTest, TheHubAndItsThreeScreens) {
    Enter();
    const Capture hub = Shoot("armoury_hub.png");
    ExpectTexel(hub, 450, 450, "ArenaMenu", 450, 189, "hub background");
    // The ARMORY button: "Buttons" ButtonNormal squeezed to 90 pixels high.
    ExpectTexelNear(hub, 570, 440, "Buttons", 20, 100, 4, "ARMORY button");
    // The battle button where it sticks out of the bottom-left corner.
    ExpectTexel(hub, 150, 20, "ShopUI", 448 + 282, 790 + 54, "battle button");
    ExpectTexel(hub, 200, 600, "ShopUI", 174, 928 + 36, "day plate");
    ExpectModel(hub, 245, 390, "hub character's shirt");

    Tap(HubPanel().upgradeButton);
    const Capture upgrade = Shoot("armoury_upgrade.png");
    // The armour's picture in the scroller's centre (its window (10, 120, 500, 440)), inside the frame.
    ExpectColourOfCell(upgrade, 258, 300, "Weapons2", {438, 192, 438, 192}, "armour picture");
    ExpectTexel(upgrade, 20, 300, "Avatar", 6, 800 + 110, "scroller frame");
    // Row 0, the armour, selected: the pressed row picture.
    ExpectTexel(upgrade, 900, 480, "ArenaMenu", 532 + 400, 812 + 93, "armour row");
    // Its first empty star, selected look.
    ExpectTexel(upgrade, 584, 501, "ArenaMenu", 532 + 12, 920 + 11, "armour star");
    ExpectTexelNear(upgrade, 640, 80, "Buttons", 20, 100, 4, "action button");
    Tap(Upgrade().returnButton);

    Tap(HubPanel().equipmentButton);
    const Capture equipment = Shoot("armoury_equipment.png");
    // The MP5's icon in slot 0 and the empty third slot.
    ExpectTexel(equipment, 84, 100, "Weapons3", 56, 100, "MP5 slot icon");
    ExpectTexel(equipment, 384, 140, "Weapons3", 112 + 56, 336 + 60, "empty slot");
    // The MP5's picture in the scroller's centre.
    ExpectColourOfCell(equipment, 690, 300, "Weapons", {0, 0, 438, 192}, "MP5 picture");
    ExpectModel(equipment, 270, 400, "equipment character's shirt");
    Tap(Equipment().returnButton);

    // The character screen, as the hub's button (below the canvas) would open it.
    HubPanel().HandleEvent(&HubPanel().avatarButton, 0, 0, 0);
    const Capture characters = Shoot("armoury_characters.png");
    // JOE BLO's picture in the centre, the description plate below it.
    ExpectTexel(characters, 690, 400, "Avatar", 224, 120, "JOE BLO's picture");
    ExpectTexel(characters, 470, 170, "Dialog", 20, 306 + 156, "description plate");
    ExpectModel(characters, 200, 380, "character's shirt");
}

// White enough to be the letters of a name, which no weapon, ribbon or mask is.
bool IsLetterWhite(const std::uint8_t* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
}

// The pixels inside a scroller's centre slot, from its bottom-left corner, where two captures differ. The UI
// camera sits half a pixel off the pixel grid, so the slot's outermost rows and columns fall to either
// side: its inside is what the chosen icon surely covers.
struct SlotDifference {
    int width = 0, height = 0;
    std::vector<engine::Vec2> apart;
    int letters = 0;  // letter-white pixels of the first capture
};
SlotDifference CompareSlot(const Capture& a, const Capture& b, const engine::Rect& slot) {
    const int x0 = static_cast<int>(slot.x) + 1, y0 = static_cast<int>(slot.y) + 1;
    const int x1 = static_cast<int>(slot.xMax()) - 1, y1 = static_cast<int>(slot.yMax()) - 1;
    SlotDifference d{x1 - x0, y1 - y0, {}, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t *p = a.At(x, y), *q = b.At(x, y);
            if (std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > 2)
                d.apart.push_back({static_cast<float>(x - x0), static_cast<float>(y - y0)});
            d.letters += IsLetterWhite(p);
        }
    return d;
}

// The chooser overlaps its icons. On the full and the half-size screen: the chosen weapon, between a locked
// neighbour and one for sale, shows nothing of theirs (picture, ribbon or mask) inside its slot, whatever
// lies beneath, and carries its name there; a chosen weapon's own lock or BUY ribbon keeps to the top-right
// corner of its picture.
TEST_F(ArmouryScreenshotTest, TheChosenWeaponShowsNothingOfItsNeighboursAndCarriesItsName) {
    constexpr int kChosen =
        3;  // the AK-47, with the locked WINCHESTER above and the REMINGTON for sale below
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{480, 320}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        runtime->SetScreenSize(w, h);
        ResolutionConstant::R = w == 480 ? 0.5f : 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        EnterHub([](Dreadkin::GameState& state) {
            state.AddCash(50000);
            auto& weapons = state.GetWeapons();
            weapons[kChosen - 1]->SetExist(Dreadkin::WeaponExistState::Locked);
            for (int owned : {kChosen, kChosen + 2, kChosen + 3})
                weapons[owned]->SetExist(Dreadkin::WeaponExistState::Owned);
            weapons[kChosen + 1]->SetExist(Dreadkin::WeaponExistState::Unlocked);
        });
        for (int i = 0; i < 600; ++i) {
            const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
            if (!fade || fade->FadeOutComplete()) break;
            StepFrames(1);
        }
        Tap(HubPanel().upgradeButton);
        UIImageScroller& scroller = *Upgrade().weaponScroller;
        const engine::Rect slot = scroller.GetCenterRect();

        // Icon 0 is the armour, so weapon k is icon k + 1.
        for (const auto& [icon, overlay, what] :
             {std::tuple{kChosen, 0, "locked"}, {kChosen + 2, 1, "buy"}}) {
            scroller.SetSelection(icon);
            StepFrames(2);
            const Capture marked = test_support::CaptureAndKeep(
                *runtime, "armoury_upgrade_" + std::string(what) + "_" + size + ".png", w, h);
            scroller.SetOverlay(icon, -1);
            StepFrames(1);
            const Capture plain = test_support::CaptureAndKeep(*runtime, "armoury_upgrade_plain.png", w, h);
            scroller.SetOverlay(icon, overlay);
            const SlotDifference ribbon = CompareSlot(marked, plain, slot);
            EXPECT_GT(ribbon.apart.size(), 100u / (960 / w)) << size << " " << what << ": the ribbon shows";
            int outside = 0;
            for (const engine::Vec2& at : ribbon.apart)
                outside += at.x < 0.6f * static_cast<float>(ribbon.width) ||
                           at.y < 0.45f * static_cast<float>(ribbon.height);
            EXPECT_EQ(outside, 0) << size << " " << what << ": pixels of the ribbon off its corner";
        }

        scroller.SetSelection(kChosen + 1);
        StepFrames(2);
        const Capture together =
            test_support::CaptureAndKeep(*runtime, "armoury_upgrade_chosen_" + size + ".png", w, h);
        // The same screen with every other icon, its ribbon and its mask taken away.
        const auto& icons = scroller.GetControls();
        for (int i = 0; i < scroller.GetIconCount(); ++i) {
            if (i == kChosen + 1) continue;
            icons[static_cast<std::size_t>(i)]->SetVisible(false);
            scroller.SetOverlay(i, -1);
        }
        scroller.SetMaskImage(nullptr, {});
        StepFrames(1);
        const Capture alone =
            test_support::CaptureAndKeep(*runtime, "armoury_upgrade_chosen_alone_" + size + ".png", w, h);
        const SlotDifference neighbours = CompareSlot(together, alone, slot);
        EXPECT_TRUE(neighbours.apart.empty())
            << size << ": " << neighbours.apart.size()
            << " pixels of the chosen icon that its neighbours change, the first at ("
            << neighbours.apart.front().x << ", " << neighbours.apart.front().y
            << ") from its bottom-left corner";
        // A name of a few letters, some 20 pixels high on the full screen.
        EXPECT_GT(neighbours.letters, w == 960 ? 300 : 75) << size << ": the chosen weapon's name";

        // The other two choosers, kept to be looked at.
        Tap(Upgrade().returnButton);
        Tap(HubPanel().equipmentButton);
        Equipment().weaponScroller->SetSelection(2);
        StepFrames(2);
        test_support::CaptureAndKeep(*runtime, "armoury_equipment_" + size + ".png", w, h);
        Tap(Equipment().returnButton);
        HubPanel().HandleEvent(&HubPanel().avatarButton, 0, 0, 0);
        Avatars().avatarScroller->SetSelection(4);
        StepFrames(2);
        test_support::CaptureAndKeep(*runtime, "armoury_characters_" + size + ".png", w, h);
        Avatars().HandleEvent(&Avatars().returnButton, 0, 0, 0);
    }
}

// Every picture of the armoury's two picture atlases, full and half size, carries its name in white letters
// along its bottom, clear of the cell's edges.
TEST_F(ArmouryScreenshotTest, EveryArmouryPictureCarriesItsNameInsideItsCell) {
    Enter();
    for (const AtlasLayout& layout : WeaponsLogoTexturePosition::Layouts()) {
        if (layout.name == "Weapons3") continue;
        for (const auto& [suffix, factor] : {std::pair{"", 1}, std::pair{"_3gs", 2}}) {
            const std::string atlas = layout.name + suffix;
            const engine::Material* material = engine::Resources::GetMaterial(atlas);
            ASSERT_NE(material, nullptr) << atlas;
            const engine::Texture* texture = material->mainTexture();
            ASSERT_TRUE(texture && texture->hasPixels()) << atlas;
            for (const AtlasCell& cell : layout.cells) {
                const int x0 = static_cast<int>(cell.rect.x) / factor,
                          y0 = static_cast<int>(cell.rect.y) / factor;
                const int w = static_cast<int>(cell.rect.width) / factor,
                          h = static_cast<int>(cell.rect.height) / factor;
                const int rim = 4 / factor;
                int name = 0, onRim = 0;
                for (int v = 0; v < h; ++v)
                    for (int u = 0; u < w; ++u) {
                        const engine::Color32 t = texture->GetPixel(x0 + u, y0 + v);
                        const std::uint8_t rgb[3] = {t.r, t.g, t.b};
                        if (t.a < 255 || !IsLetterWhite(rgb)) continue;
                        if (u < rim || v < rim || u >= w - rim || v >= h - rim)
                            ++onRim;
                        else if (v >= h * 7 / 10)
                            ++name;
                    }
                EXPECT_GT(name, 240 / (factor * factor)) << atlas << " " << cell.name << ": its name";
                EXPECT_EQ(onRim, 0) << atlas << " " << cell.name << ": letters on the cell's edge";
            }
        }
    }
}

}  // namespace
