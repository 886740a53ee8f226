#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"

namespace {

namespace fs = std::filesystem;

// An RGBA picture read from a PNG file, row 0 at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int yFromTop) const {
        return &rgba[(static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width) + x) * 4];
    }
};

std::optional<Picture> ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

bool White(const std::uint8_t* p) {
    return p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
}

// A screen's capture against the generated atlases it draws, full size on the 960-wide screen and the
// "_3gs" half-size ones on the 480-wide screen.
class MenuScreenshotTest : public ::testing::Test {
protected:
    // Runs the executable in `scene` for `frames` frames on a w x h screen and reads its last frame.
    Picture Shoot(const std::string& scene, int frames, int w, int h) {
        const fs::path file = fs::path(DREADKIN_TEST_BUILD_DIR) / "screenshots" /
                              (scene + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        fs::create_directories(file.parent_path());
        fs::remove(file);
        const std::string command = std::string(DREADKIN_TEST_BUILD_DIR) + "/app/dreadkin --scene " + scene +
                                    " --frames " + std::to_string(frames) + " --screen " + std::to_string(w) +
                                    "x" + std::to_string(h) + " --data '" +
                                    (scratch.path() / "data").string() + "' --screenshot '" + file.string() +
                                    "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::optional<Picture> shot = ReadPng(file);
        EXPECT_TRUE(shot) << file;
        if (!shot) return {};
        EXPECT_EQ(shot->width, w);
        EXPECT_EQ(shot->height, h);
        return *shot;
    }
    static Picture Atlas(const std::string& name) {
        std::optional<Picture> atlas =
            ReadPng(fs::path(DREADKIN_TEST_BUILD_DIR) / "generated-assets" / "textures" / (name + ".png"));
        EXPECT_TRUE(atlas) << name;
        return atlas ? *atlas : Picture{};
    }

    // The screen pixel (x, y up) has the colour of the atlas texel (u, v down).
    static void ExpectTexel(const Picture& shot, int x, int y, const Picture& atlas, int u, int v,
                            const char* what) {
        if (shot.rgba.empty() || atlas.rgba.empty()) return;
        const std::uint8_t* pixel = shot.At(x, shot.height - 1 - y);
        const std::uint8_t* texel = atlas.At(u, v);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], texel[c], 3) << what << " channel " << c;
    }

    // The name the generator wrote at the top of an atlas cell shows on the screen where the cell's picture
    // lies, one screen pixel per texel: `left`, `top` is where the cell's corner lands (y down). The atlas of
    // the other size has no name at those texels, so this tells the two apart.
    static void ExpectCellLabel(const Picture& shot, const Picture& atlas, const Picture& otherSize, int u0,
                                int v0, int width, int left, int top, const char* what) {
        if (shot.rgba.empty() || atlas.rgba.empty()) return;
        int checked = 0, elsewhere = 0;
        for (int v = v0; v < v0 + 24 && v < atlas.height; ++v)
            for (int u = u0; u < u0 + width && u < atlas.width; ++u) {
                if (!White(atlas.At(u, v))) continue;
                ++checked;
                if (u >= otherSize.width || v >= otherSize.height || !White(otherSize.At(u, v))) ++elsewhere;
                bool seen = false;
                for (int dy = -1; dy <= 1 && !seen; ++dy)
                    for (int dx = -1; dx <= 1 && !seen; ++dx) {
                        const int x = left + u - u0 + dx, y = top + v - v0 + dy;
                        if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
                            seen = White(shot.At(x, y));
                    }
                EXPECT_TRUE(seen) << what << ": name pixel (" << u << ", " << v << ")";
            }
        EXPECT_GT(checked, 20) << what;
        EXPECT_GT(elsewhere, checked / 2) << what << ": the two atlas sizes differ there";
    }

    test_support::ScratchFolder scratch;
};

TEST_F(MenuScreenshotTest, TheStartMenuAtFullAndHalfSize) {
    struct Case {
        int w, h;
        const char* suffix;
        const char* other;
        int backgroundX, backgroundY;  // screen, on the bare background
        int buttonX, buttonY;          // screen, inside START's picture, clear of its label
        int buttonU, buttonV;          // the "Buttons" texel there
    };
    for (const Case& c : {Case{960, 640, "", "_3gs", 100, 300, 365, 160, 17, 98},
                          Case{480, 320, "_3gs", "", 50, 150, 183, 80, 9, 49}}) {
        SCOPED_TRACE(c.w);
        const Picture shot = Shoot("StartMenuUI", 200, c.w, c.h);
        const Picture menu = Atlas(std::string("StartMenu") + c.suffix);
        ExpectTexel(shot, c.backgroundX, c.backgroundY, menu, c.backgroundX, c.h - 1 - c.backgroundY,
                    "background");
        ExpectCellLabel(shot, menu, Atlas(std::string("StartMenu") + c.other), 0, 0, c.w, 0, 0, "background");
        ExpectTexel(shot, c.buttonX, c.buttonY, Atlas(std::string("Buttons") + c.suffix), c.buttonU,
                    c.buttonV, "START");
    }
}

TEST_F(MenuScreenshotTest, TheMapScreenAtFullAndHalfSize) {
    struct Case {
        int w, h;
        const char* suffix;
        const char* other;
        int backgroundX, backgroundY;
        int shopX, shopY, shopU, shopV;       // inside the shop's picture of the "Map" atlas
        int dayX, dayY, dayU, dayV;           // inside the mission plate of the "ShopUI" atlas
        int shopCellU, shopCellV, shopCellW;  // the shop's cell
        int shopLeft, shopTop;                // and where its corner lands, y down
    };
    for (const Case& c :
         {Case{960, 640, "", "_3gs", 100, 500, 820, 40, 450, 896, 235, 560, 12, 998, 430, 824, 204, 800, 528},
          Case{480, 320, "_3gs", "", 50, 250, 410, 20, 225, 448, 118, 280, 6, 499, 215, 412, 102, 400,
               264}}) {
        SCOPED_TRACE(c.w);
        // Past the 3 s of the loading panel and the 2 s fade that follows.
        const Picture shot = Shoot("MapUI", 400, c.w, c.h);
        const Picture map = Atlas(std::string("Map") + c.suffix);
        ExpectTexel(shot, c.backgroundX, c.backgroundY, map, c.backgroundX, c.h - 1 - c.backgroundY, "town");
        ExpectCellLabel(shot, map, Atlas(std::string("Map") + c.other), c.shopCellU, c.shopCellV, c.shopCellW,
                        c.shopLeft, c.shopTop, "shop");
        ExpectTexel(shot, c.shopX, c.shopY, map, c.shopU, c.shopV, "shop");
        ExpectTexel(shot, c.dayX, c.dayY, Atlas(std::string("ShopUI") + c.suffix), c.dayU, c.dayV,
                    "mission plate");
    }
}

}  // namespace
