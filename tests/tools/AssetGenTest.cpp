/*
 * Checks the generated pictures, meshes and files against the layouts and names that the game code
 * uses. The picture tests load atlases through the fixture's runtime and read texels at places
 * taken from the layout tables, scaled by 0.5 for the "_3gs" twins. The mesh test lists the
 * build's generated folder and loads each figure part by its file name. The last test runs the
 * generator twice into a scratch folder and compares the first run with the second and with the
 * build's output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasCatalog.hpp"
#include "RuntimeFixture.hpp"
#include "engine/Mesh.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "render/MeshBounding.hpp"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so one missing from a run differs from a
// counterpart that has bytes.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator into `out`; its exit code.
int Generate(const fs::path& out) {
    // The quotes keep a path with spaces in one argument for the shell. The generator's output is
    // dropped, so a failed run shows only in the exit code.
    const std::string command = std::string("'") + DREADKIN_ASSETGEN + "' '" + out.string() + "' '" +
                                DREADKIN_FONT_DIR + "' >/dev/null 2>&1";
    // std::system answers a wait status rather than an exit code, so it has to be unpacked; a
    // command ended by a signal gives -1, which fails a check for 0.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Pixels(float value, float scale) {
    return static_cast<int>(std::lround(value * scale));
}

class AssetGenTest : public test_support::RuntimeFixture {
protected:
    engine::Texture* Atlas(const std::string& name) {
        engine::Texture* texture = engine::Resources::GetTexture(name);
        EXPECT_NE(texture, nullptr) << name;
        // Null covers both a missing texture and one without pixels to read; only the missing one
        // is recorded as a failure here. Callers check for null before they call GetPixel.
        return texture && texture->hasPixels() ? texture : nullptr;
    }
    // The texel (u, v) of the full-size cell `name` of the "GameUI" atlas, or of its half-size twin.
    engine::Color32 GameUiTexel(const char* name, float u, float v, float scale = 1.0f) {
        for (const AtlasCell& cell : GameUITexturePosition::Layout().cells)
            if (cell.name == name) {
                engine::Texture* atlas = Atlas(scale == 1.0f ? "GameUI" : "GameUI_3gs");
                if (!atlas) return {};
                // u and v count full-size texels from the cell's corner at either scale; the sum
                // is scaled and rounded once. In a cell starting at x = 10, u = 100 reads column
                // 110 at full size and column 55 at half size.
                return atlas->GetPixel(Pixels(cell.rect.x + u, scale), Pixels(cell.rect.y + v, scale));
            }
        ADD_FAILURE() << "no cell " << name;
        return {};
    }
    // The cell's texels that are more than half opaque, in the full-size atlas.
    std::vector<bool> Shape(const engine::Texture& atlas, const engine::Rect& r) {
        // One flag per texel, row after row, so the shapes of two cells of equal size can be
        // compared index by index.
        std::vector<bool> shape;
        for (int y = 0; y < static_cast<int>(r.height); ++y)
            for (int x = 0; x < static_cast<int>(r.width); ++x)
                shape.push_back(atlas.GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a > 128);
        return shape;
    }
};

TEST_F(AssetGenTest, EveryAtlasAndItsHalfSizeTwinIsDrawnInsideItsCells) {
    for (const AtlasLayout& layout : AllAtlases()) {
        for (float scale : {1.0f, 0.5f}) {
            const std::string name = scale == 1.0f ? layout.name : layout.name + "_3gs";
            engine::Texture* atlas = Atlas(name);
            if (!atlas) continue;
            ASSERT_EQ(atlas->width(), Pixels(static_cast<float>(layout.width), scale)) << name;
            ASSERT_EQ(atlas->height(), Pixels(static_cast<float>(layout.height), scale)) << name;
            // An atlas without cells starts as covered everywhere, which leaves the stray count
            // below nothing to find in it.
            std::vector<bool> covered(static_cast<std::size_t>(atlas->width() * atlas->height()),
                                      layout.cells.empty());
            for (const AtlasCell& cell : layout.cells) {
                const int x0 = Pixels(cell.rect.x, scale), y0 = Pixels(cell.rect.y, scale);
                // The far edge is the rounded start plus the rounded size, not the rounded end. At
                // half size a cell with x = 3 and width 5 starts at 2 and is 3 wide, so it ends
                // before 5, where rounding the end itself would give 4.
                const int x1 = x0 + Pixels(cell.rect.width, scale), y1 = y0 + Pixels(cell.rect.height, scale);
                int drawn = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        covered[static_cast<std::size_t>(y * atlas->width() + x)] = true;
                        drawn += atlas->GetPixel(x, y).a > 0;
                    }
                // More than a tenth of the cell must have some alpha: a 64 x 64 cell has 4096
                // texels, the division gives 409, and 410 drawn ones pass.
                EXPECT_GT(drawn, (x1 - x0) * (y1 - y0) / 10)
                    << name << " " << cell.name << ": a picture in the cell";
            }
            int stray = 0;
            for (int y = 0; y < atlas->height(); ++y)
                for (int x = 0; x < atlas->width(); ++x)
                    stray += !covered[static_cast<std::size_t>(y * atlas->width() + x)] &&
                             atlas->GetPixel(x, y).a > 0;
            EXPECT_EQ(stray, 0) << name << ": nothing is drawn outside the cells";
        }
    }
}

TEST_F(AssetGenTest, TheHudCellsShowWhatTheyAre) {
    // The move stick: an opaque light band, a see-through floor inside it.
    const engine::Color32 band = GameUiTexel("MoveJoystick", 11, 99),
                          floor = GameUiTexel("MoveJoystick", 60, 99);
    EXPECT_GT(band.a, 200);
    EXPECT_GT(band.r, 200);
    EXPECT_GT(floor.a, 0);
    EXPECT_LT(floor.a, 120);
    // The hit points: a red bar, the same at half size.
    for (float scale : {1.0f, 0.5f}) {
        const engine::Color32 bar = GameUiTexel("HPImage", 100, 25, scale);
        EXPECT_EQ(bar.a, 255) << scale;
        EXPECT_GT(bar.r, 150) << scale;
        EXPECT_LT(bar.g, 90) << scale;
    }
    // The mask: see-through black.
    const engine::Color32 mask = GameUiTexel("Mask", 13, 11);
    EXPECT_EQ(mask.r + mask.g + mask.b, 0);
    EXPECT_NEAR(mask.a, 140, 2);
    // A digit: light ink with a dark outline across its middle row.
    int light = 0, dark = 0;
    for (int u = 5; u < 54; ++u) {
        const engine::Color32 t = GameUiTexel("Number8", static_cast<float>(u), 38);
        // Blended texels between ink and outline, with red from 60 to 200 or not fully opaque,
        // count as neither.
        light += t.a == 255 && t.r > 200;
        dark += t.a == 255 && t.r < 60;
    }
    EXPECT_GT(light, 6);
    EXPECT_GT(dark, 4);
}

TEST_F(AssetGenTest, EachWeaponAndEachCharacterHasAPictureOfItsOwn) {
    engine::Texture* atlas = Atlas("GameUI");
    ASSERT_NE(atlas, nullptr);
    // The silhouettes (rifles, shotguns, the gatling, the launcher, the saw, the laser, the sniper rifle)
    // differ from one another in a large part of their outline.
    std::vector<std::vector<bool>> shapes;
    for (int i = 0; i < 13; ++i)
        shapes.push_back(Shape(*atlas, GameUITexturePosition::WeaponLogoCell(i)));
    for (int a = 0; a < 13; ++a)
        for (int b = a + 1; b < 13; ++b) {
            int differ = 0, either = 0;
            // The first shape's length indexes both shapes, so the comparison relies on the weapon
            // cells sharing one size.
            for (std::size_t k = 0; k < shapes[static_cast<std::size_t>(a)].size(); ++k) {
                const bool pa = shapes[static_cast<std::size_t>(a)][k],
                           pb = shapes[static_cast<std::size_t>(b)][k];
                differ += pa != pb;
                either += pa || pb;
            }
            // The texels that differ must exceed a fifth of those filled in either picture: with
            // 1000 filled, 200 fail and 201 pass. Two empty pictures fail as well, since 0 is not
            // greater than 0.
            EXPECT_GT(differ * 5, either) << "weapon pictures " << a << " and " << b;
        }
    // The portraits differ in colour across their faces.
    auto portrait = [&](int i) {
        const engine::Rect r = GameUITexturePosition::GetAvatarLogoRect(i);
        std::vector<int> rgb;
        // Every fourth texel is enough for a comparison: 15 rows of 19 samples, three channels
        // each, make 855 numbers per portrait.
        for (int y = 10; y < 70; y += 4)
            for (int x = 20; x < 96; x += 4) {
                const engine::Color32 t =
                    atlas->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
                rgb.insert(rgb.end(), {t.r, t.g, t.b});
            }
        return rgb;
    };
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) {
            const std::vector<int> pa = portrait(a), pb = portrait(b);
            long distance = 0;
            for (std::size_t k = 0; k < pa.size(); ++k)
                distance += std::abs(pa[k] - pb[k]);
            // This is the mean difference per channel in whole numbers, so it has to reach 13:
            // over 855 numbers, a total of at least 11115.
            EXPECT_GT(distance / static_cast<long>(pa.size()), 12) << "portraits " << a << " and " << b;
        }
}

TEST_F(AssetGenTest, EveryFigurePartClosesTheSpaceItFillsWithItsFacesTurnedOutward) {
    // Figures come in crowds: a window leaves out the far side of a part that closes space, which
    // halves what it draws of them, and only of such a part.
    int parts = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(DREADKIN_GENERATED_ASSETS) / "meshes")) {
        const std::string name = entry.path().stem().string();
        // rfind with position 0 tests for a prefix. Whatever lacks these three prefixes is taken
        // for a figure part, so a new part is checked without being listed here.
        if (name.rfind("Gun_", 0) == 0 || name.rfind("Prop_", 0) == 0 || name.rfind("Effect_", 0) == 0)
            continue;
        ++parts;
        const auto mesh = runtime->resources().GetMesh(name);
        ASSERT_TRUE(mesh) << name;
        // The indices are unrolled into three positions per triangle, in winding order, because
        // the order of the corners tells which way a face looks. A cube of 12 triangles gives 36
        // entries.
        std::vector<engine::Vec3> corners;
        for (std::uint32_t index : mesh->GetTriangles(0))
            corners.push_back(mesh->vertices().at(index));
        EXPECT_EQ(engine::BoundingOf(corners), engine::Bounding::Outward) << name;
    }
    // An empty folder would otherwise pass, as the loop would have checked nothing.
    EXPECT_GE(parts, 90) << "the parts of six monsters and eight characters";
}

TEST_F(AssetGenTest, TheGeneratorWritesTheSameBytesEveryRun) {
    test_support::ScratchFolder scratch;
    const fs::path first = scratch.path() / "first", second = scratch.path() / "second";
    // Each run gets its own folder, so the second cannot pick up the first one's files. A failed
    // run stops the test, since comparing its leftovers would tell nothing.
    ASSERT_EQ(Generate(first), 0);
    ASSERT_EQ(Generate(second), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) continue;
        // The path below the run's root finds the same file in all three trees.
        const fs::path relative = fs::relative(entry.path(), first);
        ++files;
        const std::string bytes = ReadFile(entry.path());
        EXPECT_EQ(bytes, ReadFile(second / relative)) << relative;
        // What the build generated came from the same sources.
        EXPECT_EQ(bytes, ReadFile(fs::path(DREADKIN_GENERATED_ASSETS) / relative)) << relative;
    }
    EXPECT_GT(files, 100) << "atlases, fonts, meshes, templates and textures";
    for (const char* expected :
         {"textures/GameUI_3gs.png", "meshes/Zombie_Head.json", "templates/Zombie_Figure.json",
          "templates/Avatar_Human_Figure.json", "meshes/Gun_M4.json", "textures/Tex_Tiles.png"})
        EXPECT_TRUE(fs::exists(first / expected)) << expected;
}

}  // namespace
