/*
 * Checks the corner positions and texture coordinates that sprites compute, first for a plain quad
 * and then for one cut by a clip rectangle. For an upright sprite the four corners are listed as
 * top left, top right, bottom right, bottom left, with y growing upward, and ExpectQuad compares a
 * computed list with a literal one. ClipTest starts each case from the same quad out of MakeQuad,
 * sets a clip, and checks that vertices and texture coordinates stay in step whichever is read
 * first and whatever moves afterwards.
 */
#include <gtest/gtest.h>

#include <array>

#include "UiFixture.hpp"
#include "engine/Material.hpp"
#include "uikit/Sprite.hpp"
#include "uikit/UISprite.hpp"

namespace {
using engine::Vec3;
using Quad = std::array<Vec3, 4>;

void ExpectQuad(const Quad& actual, const Quad& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "corner " << i;
        EXPECT_EQ(actual[i].z, expected[i].z) << "corner " << i;
    }
}

class SpriteTest : public ui_test::UiFixture {};

TEST_F(SpriteTest, VerticesOfUnrotatedAndRotatedQuads) {
    struct Case {
        const char* name;
        engine::Vec2 size, position;
        float rotation;
        Quad expected;
    };
    // Without rotation the left and bottom edges are truncated and the size is added afterwards:
    // in the second row bottom = 0.5 - 2 = -1.5 becomes -1 and top = -1 + 4 = 3, where truncating
    // 2.5 by itself would give 2. With rotation the corners turn counterclockwise about the
    // position: in the last row the top left offset (-5, 2) becomes (-2, -5), which lands on (98,
    // 95).
    const Case cases[] = {
        {"whole pixels after truncation",
         {7, 7},
         {10.5f, 20.5f},
         0,
         {{{7, 24, 0}, {14, 24, 0}, {14, 17, 0}, {7, 17, 0}}}},
        // left = 0.5 - 3 = -2.5 truncates toward zero to -2, not down to -3.
        {"negative edge truncates toward zero",
         {6, 4},
         {0.5f, 0.5f},
         0,
         {{{-2, 3, 0}, {4, 3, 0}, {4, -1, 0}, {-2, -1, 0}}}},
        // The same quad barely rotated keeps its half pixels.
        {"rotated quad is not truncated",
         {6, 4},
         {0.5f, 0.5f},
         0.001f,
         {{{-2.502f, 2.497f, 0}, {3.498f, 2.503f, 0}, {3.502f, -1.497f, 0}, {-2.498f, -1.503f, 0}}}},
        {"quarter turn",
         {10, 4},
         {100, 100},
         1.5707964f,
         {{{98, 95, 0}, {98, 105, 0}, {102, 105, 0}, {102, 95, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite sprite;
        sprite.SetSize(c.size);
        sprite.SetPosition(c.position);
        sprite.SetRotation(c.rotation);
        ExpectQuad(sprite.Vertices(), c.expected, 2e-3f);
    }
}

TEST_F(SpriteTest, TextureCoordinatesFromTheRectangleAndFlips) {
    engine::Material* atlas = MakeMaterial("Atlas", 256, 128);
    struct Case {
        const char* name;
        bool flipX, flipY;
        Quad expected;
    };
    // The rectangle counts rows from the top of the texture while v counts from the bottom, so v
    // is 1 at the top corners and 1 - 32 / 128 = 0.75 at the bottom ones; u ends at 64 / 256 =
    // 0.25. A flip swaps the two values of its own axis among the corners.
    const Case cases[] = {
        {"plain", false, false, {{{0, 1, 0}, {0.25f, 1, 0}, {0.25f, 0.75f, 0}, {0, 0.75f, 0}}}},
        {"FlipX", true, false, {{{0.25f, 1, 0}, {0, 1, 0}, {0, 0.75f, 0}, {0.25f, 0.75f, 0}}}},
        {"FlipY", false, true, {{{0, 0.75f, 0}, {0.25f, 0.75f, 0}, {0.25f, 1, 0}, {0, 1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite sprite;
        sprite.SetMaterial(atlas);
        sprite.SetTextureRect({0, 0, 64, 32});
        sprite.SetFlipX(c.flipX);
        sprite.SetFlipY(c.flipY);
        ExpectQuad(sprite.UV(), c.expected);
    }
}

TEST_F(SpriteTest, NoTextureOrAnEmptyTextureGivesZeroCoordinates) {
    auto textureless = std::make_unique<engine::Material>("Bare");
    engine::Material* bare = runtime->resources().AddMaterial("Bare", std::move(textureless));
    engine::Material* empty = MakeMaterial("Empty", 0, 0);
    // Three different ways to have nothing to divide by: no material, a material without a
    // texture, and a texture of 0 x 0.
    for (engine::Material* material : {static_cast<engine::Material*>(nullptr), bare, empty}) {
        UISprite sprite;
        sprite.SetMaterial(material);
        sprite.SetTextureRect({0, 0, 64, 32});
        ExpectQuad(sprite.UV(), {});
    }
}

TEST_F(SpriteTest, LayerOutsideTheRangeIsIgnored) {
    Sprite sprite;
    sprite.SetLayer(15);
    // A value past either end is dropped, not clamped: after -1 the layer is still 15, where
    // clamping would give the lowest layer.
    sprite.SetLayer(16);
    EXPECT_EQ(sprite.GetLayer(), 15);
    sprite.SetLayer(-1);
    EXPECT_EQ(sprite.GetLayer(), 15);
}

// A quad of 100 x 50 at (150, 125), so Q = (100, 100, 100, 50), showing the texture rectangle (0, 0, 100, 50)
// of a 200 x 100 atlas.
class ClipTest : public ui_test::UiFixture {
protected:
    UISprite MakeQuad() {
        UISprite sprite;
        sprite.SetMaterial(MakeMaterial("ClipAtlas", 200, 100));
        sprite.SetTextureRect({0, 0, 100, 50});
        sprite.SetSize({100, 50});
        sprite.SetPosition({150, 125});
        return sprite;
    }
};

TEST_F(ClipTest, TheQuadAndItsTextureAreCutAlike) {
    struct Case {
        const char* name;
        engine::Rect clip;
        Quad vertices;
        Quad uv;
    };
    // In the last row the clip spans y 110 to 140, so 10 pixels go at each end: texture rows 10 to
    // 40 of 100 are left, which gives v = 0.9 at the top and 0.6 at the bottom.
    const Case cases[] = {
        // Cut 20 on the left: the texture rectangle becomes (20, 0, 80, 50).
        {"left cut",
         {120, 0, 1000, 1000},
         {{{120, 150, 0}, {200, 150, 0}, {200, 100, 0}, {120, 100, 0}}},
         {{{0.1f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0.5f, 0}, {0.1f, 0.5f, 0}}}},
        // The clip's right edge on the quad's left edge is not outside: a quad of no width.
        {"edge on edge",
         {0, 0, 100, 1000},
         {{{100, 150, 0}, {100, 150, 0}, {100, 100, 0}, {100, 100, 0}}},
         {{{0, 1, 0}, {0, 1, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}}}},
        {"wholly outside", {0, 0, 99, 1000}, {{{-1, -1, 0}, {-1, -1, 0}, {-1, -1, 0}, {-1, -1, 0}}}, {}},
        // Cuts on the bottom and the top move the texture's yMax up and its yMin down.
        {"bottom and top cut",
         {0, 110, 1000, 30},
         {{{100, 140, 0}, {200, 140, 0}, {200, 110, 0}, {100, 110, 0}}},
         {{{0, 0.9f, 0}, {0.5f, 0.9f, 0}, {0.5f, 0.6f, 0}, {0, 0.6f, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISprite vertsFirst = MakeQuad();
        vertsFirst.SetClip(c.clip);
        ExpectQuad(vertsFirst.Vertices(), c.vertices);
        ExpectQuad(vertsFirst.UV(), c.uv);
        // Either order of reading gives the same, and reading again changes nothing.
        UISprite uvFirst = MakeQuad();
        uvFirst.SetClip(c.clip);
        ExpectQuad(uvFirst.UV(), c.uv);
        ExpectQuad(uvFirst.Vertices(), c.vertices);
        ExpectQuad(uvFirst.Vertices(), c.vertices);
    }
}

TEST_F(ClipTest, ClearClipRestoresTheWholeQuad) {
    UISprite sprite = MakeQuad();
    sprite.SetClip({120, 0, 1000, 1000});
    ExpectQuad(sprite.Vertices(), {{{120, 150, 0}, {200, 150, 0}, {200, 100, 0}, {120, 100, 0}}});
    sprite.ClearClip();
    ExpectQuad(sprite.Vertices(), {{{100, 150, 0}, {200, 150, 0}, {200, 100, 0}, {100, 100, 0}}});
    ExpectQuad(sprite.UV(), {{{0, 1, 0}, {0.5f, 1, 0}, {0.5f, 0.5f, 0}, {0, 0.5f, 0}}});
}

// Reading the coordinates first leaves a finished cut behind, and the later calls through Sprite&
// must still lead to a new one. A result kept from before the move would go on showing u = 0.1.
TEST_F(ClipTest, MovingAClippedSpriteRecutsItsTextureThroughEitherType) {
    UISprite sprite = MakeQuad();
    sprite.SetClip({120, 0, 1000, 1000});
    ExpectQuad(sprite.UV(), {{{0.1f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0.5f, 0}, {0.1f, 0.5f, 0}}});
    // Through the base type: moved 10 right, only 10 pixels are cut now.
    Sprite& base = sprite;
    base.SetPosition({160, 125});
    ExpectQuad(sprite.UV(), {{{0.05f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0.5f, 0}, {0.05f, 0.5f, 0}}});
    // Growing the quad to 120 wide around the same centre: left edge at 100, cut 20.
    base.SetSize({120, 50});
    // The cut is counted in pixels and not scaled to the wider quad: u = 20 / 200 = 0.1, where
    // scaling by 100 / 120 would give about 0.083.
    ExpectQuad(sprite.UV(), {{{0.1f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0.5f, 0}, {0.1f, 0.5f, 0}}});
}

TEST_F(ClipTest, RotatedClippedQuadIsCutUnrotatedThenTurned) {
    UISprite sprite = MakeQuad();
    sprite.SetRotation(3.14159265f);
    // The turn is about the sprite's position, not the middle of what is left of the quad: the cut
    // corner (120, 150) goes to (180, 100), while about (160, 125) it would go to (200, 100).
    sprite.SetClip({120, 0, 1000, 1000});
    // Cut Q is (120..200, 100..150), turned half a turn about (150, 125).
    ExpectQuad(sprite.Vertices(), {{{180, 100, 0}, {100, 100, 0}, {100, 150, 0}, {180, 150, 0}}}, 1e-3f);
}

}  // namespace
