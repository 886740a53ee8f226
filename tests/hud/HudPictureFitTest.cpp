#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "Screenshots.hpp"
#include "engine/Material.hpp"
#include "engine/Platform.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "uikit/UISprite.hpp"

namespace {

// Screen pixels, y up; a pixel (x, y) covers x..x + 1, y..y + 1.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Holds(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};

std::string Describe(const Box& b) {
    return fmt::format("({}..{}, {}..{})", b.x0, b.x1, b.y0, b.y1);
}

struct ScreenCase {
    int w, h;
    // The dark inner area of the weapon frame (812, 552, 148, 88), inside its rim of 0.14 of its height,
    // rounded inward to whole pixels.
    Box frameInside;
    // The advance of a space of the ammunition count's font there: the least gap that reads as one.
    float space;
};
const ScreenCase kSizes[] = {{960, 640, {825, 565, 947, 627}, 8}, {480, 320, {413, 283, 473, 313}, 4}};

// The pictures and texts of the HUD's weapon corner, measured by the texels they draw: where each visible
// texel (alpha above 0) of a sprite's texture lands on the screen.
class HudPictureFitTest : public hud_test::HudFixture {
protected:
    void TearDown() override {
        if (runtime) runtime->SetScreenSize(960, 640);
        HudFixture::TearDown();
    }

    void EnterAt(const ScreenCase& size, const char* weapon = nullptr) {
        runtime->SetScreenSize(size.w, size.h);
        // As a scene change through the menus does: the atlases of the last size go.
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        EnterArenaWithHud([&](Dreadkin::GameState& state) {
            if (weapon) AddToLoadout(state, weapon);
        });
        if (weapon) {
            ASSERT_NE(Loadout(weapon), nullptr) << weapon;
            ThePlayer().ChangeWeapon(Loadout(weapon));
        }
        StepFrames(3);
    }

    // Calls `visit` with the screen box of every visible texel of `cell` of `texture` that `sprite` draws
    // (stretched over the sprite's size; one texel a pixel for an atlas cell drawn at its size).
    template <class Visit>
    static void ForEachVisibleTexel(const UISprite& sprite, const engine::Texture& texture,
                                    const engine::Rect& cell, Visit visit) {
        const engine::Vec2 size = sprite.GetSize();
        const float left = std::trunc(sprite.GetPosition().x - size.x * 0.5f);
        const float top = std::trunc(sprite.GetPosition().y - size.y * 0.5f) + size.y;
        const float sx = size.x / cell.width, sy = size.y / cell.height;
        for (int v = 0; v < static_cast<int>(cell.height); ++v)
            for (int u = 0; u < static_cast<int>(cell.width); ++u) {
                const engine::Color32 t =
                    texture.GetPixel(static_cast<int>(cell.x) + u, static_cast<int>(cell.y) + v);
                if (t.a == 0) continue;
                const float x = left + static_cast<float>(u) * sx, y = top - static_cast<float>(v + 1) * sy;
                visit(Box{x, y, x + sx, y + sy}, t);
            }
    }

    // The box around every visible texel a sprite draws; empty (all zero) when it draws none.
    static Box InkOf(const UISprite& sprite) {
        const engine::Texture* texture = sprite.GetMaterial() ? sprite.GetMaterial()->mainTexture() : nullptr;
        if (!texture || !texture->hasPixels()) return {};
        Box ink{1e9f, 1e9f, -1e9f, -1e9f};
        ForEachVisibleTexel(sprite, *texture, sprite.GetTextureRect(), [&](const Box& p, engine::Color32) {
            ink = {std::min(ink.x0, p.x0), std::min(ink.y0, p.y0), std::max(ink.x1, p.x1),
                   std::max(ink.y1, p.y1)};
        });
        return ink.x0 > ink.x1 ? Box{} : ink;
    }
};

// Every weapon picture the button may show, and the name painted into it, lies within the dark inside of
// the frame drawn behind it, on both screen sizes.
TEST_F(HudPictureFitTest, EveryWeaponPictureAndItsNameDrawInsideTheWeaponFrame) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.w);
        EnterAt(size);
        GameUIScript& hud = Hud();
        UISprite& sprite = *hud.weaponLogo.GetSprite(UIButtonBase::Normal);
        ASSERT_NE(sprite.GetMaterial(), nullptr);
        const engine::Texture& atlas = *sprite.GetMaterial()->mainTexture();
        ASSERT_TRUE(atlas.hasPixels());
        for (int index = 0; index < 13; ++index) {
            const engine::Rect cell = GameUITexturePosition::GetWeaponLogoRect(index);
            int outside = 0, drawn = 0, name = 0;
            Box first;
            ForEachVisibleTexel(sprite, atlas, cell, [&](const Box& p, engine::Color32 t) {
                ++drawn;
                if (!size.frameInside.Holds(p)) {
                    if (outside++ == 0) first = p;
                    return;
                }
                // The name's white letters, along the bottom of the inside.
                const float nameTop =
                    size.frameInside.y0 + (size.frameInside.y1 - size.frameInside.y0) * 0.3f;
                if (p.y1 <= nameTop && t.a == 255 && t.r > 240 && t.g > 240 && t.b > 240) ++name;
            });
            EXPECT_EQ(outside, 0) << "weapon " << index
                                  << ": texels outside the frame's inside, the first at " << Describe(first);
            EXPECT_GT(drawn, size.w * size.w / 500) << "weapon " << index << ": a picture";
            EXPECT_GT(name, size.w / 48) << "weapon " << index << ": its name";
        }
    }
}

// A four-figure ammunition count keeps at least a space clear of the weapon-switch arrow to its right, and
// inside its own rectangle, on both screen sizes.
TEST_F(HudPictureFitTest, AFourFigureAmmunitionCountKeepsClearOfTheSwitchArrow) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.w);
        EnterAt(size);
        GameUIScript& hud = Hud();
        ThePlayer().GetWeapon()->SetBulletCount(9999);
        StepFrames(3);
        ASSERT_EQ(hud.weaponInfoText.GetText(), " x9999");
        EXPECT_FLOAT_EQ(hud.weaponInfoText.GetCharacterSpacing(), 1.0f) << "one screen pixel at any size";
        const Box arrow = InkOf(*hud.switchImg.GetSprite(0));
        ASSERT_GT(arrow.x1, arrow.x0) << "the arrow is drawn";
        const engine::Rect r = hud.weaponInfoText.GetRect();
        const Box place{std::floor(r.x), std::floor(r.y), std::ceil(r.xMax()), std::ceil(r.yMax())};
        int glyphs = 0;
        for (int i = 0; i < hud.weaponInfoText.SpriteCount(); ++i) {
            const UISprite& glyph = *hud.weaponInfoText.GetSprite(i);
            const Box ink = InkOf(glyph);
            if (ink.x1 <= ink.x0) continue;
            ++glyphs;
            EXPECT_GE(arrow.x0 - ink.x1, size.space)
                << "glyph " << i << " at " << Describe(ink) << " runs up to the arrow at " << Describe(arrow);
            EXPECT_TRUE(place.Holds(ink))
                << "glyph " << i << " at " << Describe(ink) << " leaves " << Describe(place);
        }
        EXPECT_EQ(glyphs, 5) << "x and four figures";
        test_support::CaptureAndKeep(*runtime, "hud_ammunition_9999_" + std::to_string(size.w) + ".png",
                                     size.w, size.h);
    }
}

// The widest pictures on the screen: with the battle standing still, what the weapon button adds to the
// capture lies inside the frame. The captures are kept to be looked at.
TEST_F(HudPictureFitTest, TheWidestWeaponPicturesShowInsideTheirFrame) {
    for (const ScreenCase& size : kSizes)
        for (const char* weapon : {"Gatling", "RPG-7", "Chainsaw", "Laser"}) {
            SCOPED_TRACE(std::to_string(size.w) + " " + weapon);
            EnterAt(size, weapon);
            ASSERT_EQ(ThePlayer().GetWeapon()->Name(), weapon);
            runtime->clock().SetTimeScale(0.0f);
            StepFrames(1);
            const test_support::ScreenPixels shown = test_support::CaptureAndKeep(
                *runtime, std::string("hud_weapon_") + weapon + "_" + std::to_string(size.w) + ".png", size.w,
                size.h);
            Hud().weaponLogo.SetVisible(false);
            StepFrames(1);
            const test_support::ScreenPixels bare{engine::CaptureScreen(*runtime)};
            runtime->clock().SetTimeScale(1.0f);
            int inside = 0, outside = 0;
            for (int y = size.h / 2; y < size.h; ++y)
                for (int x = size.w / 2; x < size.w; ++x) {
                    const std::uint8_t *a = shown.At(x, y), *b = bare.At(x, y);
                    if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
                    const Box pixel{static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f};
                    (size.frameInside.Holds(pixel) ? inside : outside) += 1;
                }
            EXPECT_EQ(outside, 0) << "pixels of the picture outside the frame's inside";
            EXPECT_GT(inside, size.w) << "the picture shows";
        }
}

}  // namespace
