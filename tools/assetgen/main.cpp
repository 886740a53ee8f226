// Generates the bitmap fonts, the UI atlases, the reticle, the lock-on corner marks, the figures, the props,
// the surfaces and the see-through overlays into a folder of assets:
//   dreadkin_assetgen <output folder> <folder of the DejaVu fonts>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AtlasCatalog.hpp"
#include "AtlasPainter.hpp"
#include "Figures.hpp"
#include "FontBaker.hpp"
#include "OutlineFont.hpp"
#include "Overlays.hpp"
#include "Props.hpp"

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

    // Each font is as large as the tightest rectangle its texts are laid out in lets it be: font3 writes
    // the upgrade rows, the weapon info plate and the character descriptions, narrow letters so that a
    // value keeps clear of the ammunition picture beside it also on the half-size screen, where the
    // one-pixel spacing between letters is not halved; font2 the dialogs, the tutorial, the cost plates,
    // the big buttons and the HUD's ammunition, its figures a pixel narrower than the face's so that a
    // four-figure count keeps a space clear of the switch arrow on the half-size screen too; font1 the
    // option and panel buttons and the HUD's cash; font0 the character screen's button.
    const std::string bold = (fonts / "DejaVuSans-Bold.ttf").string();
    const std::string condensed = (fonts / "DejaVuSansCondensed-Bold.ttf").string();
    const std::vector<FontRecipe> recipes{
        {"font0", bold, 22, 512},
        {"font1", bold, 24, 512},
        {"font2", bold, 22, 512, 1},
        {"font3", condensed, 16, 512},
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

    auto boldOutline = OutlineFont::Load(bold);
    auto regular = OutlineFont::Load((fonts / "DejaVuSans.ttf").string());
    if (!boldOutline || !regular) return 1;
    const ArtFonts art{*boldOutline, *regular};
    for (const AtlasLayout& layout : AllAtlases()) {
        if (!WritePictureAndMaterial(out, PaintAtlas(layout, 1.0f, art), layout.name, layout.name) ||
            !WritePictureAndMaterial(out, PaintAtlas(layout, 0.5f, art), layout.name + "_3gs",
                                     layout.name + "_3gs"))
            return 1;
    }
    if (!PaintReticle(64).WritePng((out / "textures" / "reticle.png").string())) return 1;
    const struct {
        const char* name;
        bool right, down;
    } corners[] = {{"lock_left_top", true, true},
                   {"lock_right_top", false, true},
                   {"lock_left_bottom", true, false},
                   {"lock_right_bottom", false, false}};
    for (const auto& corner : corners)
        if (!PaintLockCorner(32, corner.right, corner.down)
                 .WritePng((out / "textures" / (std::string(corner.name) + ".png")).string()))
            return 1;
    if (!WriteFigures(out) || !WriteProps(out) || !WriteOverlays(out)) return 1;
    return 0;
}
