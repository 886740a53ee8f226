#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ArmouryFixture.hpp"
#include "Screenshots.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"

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

}  // namespace
