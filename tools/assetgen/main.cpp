// Generates the bitmap fonts, the placeholder UI atlases, the reticle and the lock-on corner marks into a
// folder of assets:
//   dreadkin_assetgen <output folder> <folder of the DejaVu fonts>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AtlasPainter.hpp"
#include "FontBaker.hpp"
#include "gameui/AtlasLayout.hpp"
#include "gameui/hud/GameUITexturePosition.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/AvatarTexturePosition.hpp"
#include "menus/MenuAtlases.hpp"
#include "menus/ShopTexturePosition.hpp"
#include "menus/WeaponsLogoTexturePosition.hpp"

namespace {
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

std::string MaterialJson(const std::string& texture) {
    return fmt::format(
        "{{\"shader\": \"iPhone/AlphaBlend_Color\", \"textures\": {{\"_MainTex\": \"{}\"}}, "
        "\"colors\": {{\"_Color\": [1, 1, 1, 1]}}}}\n",
        texture);
}

// The battle camera's aiming cross: a white cross with a gap in the middle, on transparent ground.
RgbaImage PaintReticle() {
    RgbaImage picture(64, 64);
    const engine::Color32 white{255, 255, 255, 230};
    picture.Fill(30, 4, 4, 22, white);
    picture.Fill(30, 38, 4, 22, white);
    picture.Fill(4, 30, 22, 4, white);
    picture.Fill(38, 30, 22, 4, white);
    return picture;
}

// A corner mark of the lock-on area: an L whose corner is the picture's centre, its arms running toward
// the inside of the area, `right` and `down` (y down) telling which way.
RgbaImage PaintLockCorner(bool right, bool down) {
    RgbaImage picture(32, 32);
    const engine::Color32 green{90, 255, 90, 230};
    picture.Fill(right ? 14 : 0, 14, 18, 4, green);
    picture.Fill(14, down ? 14 : 0, 4, 18, green);
    return picture;
}

// Writes textures/<name>.png and materials/<material>.json showing it.
bool WritePictureAndMaterial(const std::filesystem::path& out, const RgbaImage& picture,
                             const std::string& texture, const std::string& material) {
    return picture.WritePng((out / "textures" / (texture + ".png")).string()) &&
           WriteText(out / "materials" / (material + ".json"), MaterialJson(texture));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dreadkin_assetgen <output folder> <font folder>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::path fonts = argv[2];
    for (const char* folder : {"textures", "materials", "text"})
        std::filesystem::create_directories(out / folder);

    // Small labels, button labels, dialog text, large figures.
    const std::vector<FontRecipe> recipes{
        {"font0", (fonts / "DejaVuSans.ttf").string(), 14, 16, 20, 512},
        {"font1", (fonts / "DejaVuSans-Bold.ttf").string(), 20, 24, 28, 512},
        {"font2", (fonts / "DejaVuSans-Bold.ttf").string(), 26, 32, 36, 512},
        {"font3", (fonts / "DejaVuSans-Bold.ttf").string(), 40, 48, 52, 1024},
    };
    std::vector<std::unique_ptr<BakedFont>> baked;
    for (const FontRecipe& recipe : recipes) {
        auto font = BakeFont(recipe);
        if (!font) return 1;
        if (!WritePictureAndMaterial(out, *font->picture, recipe.name, recipe.name + "_M") ||
            !WriteText(out / "text" / (recipe.name + "_cfg.txt"), font->Description()))
            return 1;
        baked.push_back(std::move(font));
    }

    const BakedFont& labels = *baked[0];
    std::vector<AtlasLayout> atlases = UIAtlasCatalog();
    atlases.push_back(GameUITexturePosition::Layout());
    atlases.push_back(ArenaMenuTexturePosition::Layout());
    atlases.push_back(ShopTexturePosition::Layout());
    atlases.push_back(AvatarTexturePosition::Layout());
    for (AtlasLayout& layout : WeaponsLogoTexturePosition::Layouts())
        atlases.push_back(std::move(layout));
    for (AtlasLayout& layout : MenuAtlasCatalog())
        atlases.push_back(std::move(layout));
    for (const AtlasLayout& layout : atlases) {
        if (!WritePictureAndMaterial(out, PaintAtlas(layout, 1.0f, labels), layout.name, layout.name) ||
            !WritePictureAndMaterial(out, PaintAtlas(layout, 0.5f, labels), layout.name + "_3gs",
                                     layout.name + "_3gs"))
            return 1;
    }
    if (!PaintReticle().WritePng((out / "textures" / "reticle.png").string())) return 1;
    const struct {
        const char* name;
        bool right, down;
    } corners[] = {{"lock_left_top", true, true},
                   {"lock_right_top", false, true},
                   {"lock_left_bottom", true, false},
                   {"lock_right_bottom", false, false}};
    for (const auto& corner : corners)
        if (!PaintLockCorner(corner.right, corner.down)
                 .WritePng((out / "textures" / (std::string(corner.name) + ".png")).string()))
            return 1;
    return 0;
}
