#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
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
        // Within a row of (u, v): a pixel's rounding may take the next row of a shaded picture.
        const std::uint8_t* pixel = shot.At(x, shot.height - 1 - y);
        int best = 1000;
        for (int d = -1; d <= 1; ++d) {
            if (v + d < 0 || v + d >= atlas.height) continue;
            const std::uint8_t* texel = atlas.At(u, v + d);
            best = std::min(best, std::max({std::abs(pixel[0] - texel[0]), std::abs(pixel[1] - texel[1]),
                                            std::abs(pixel[2] - texel[2])}));
        }
        EXPECT_LE(best, 3) << what;
    }

    // The screen shows the atlas of its own size: over a grid of the opaque texels of the region (u0, v0,
    // width, height) of `atlas`, drawn one screen pixel per texel with (u0, v0) at `left`, `top` (y down),
    // nearly every pixel has its texel's colour, and at many of them the atlas of the other size has
    // another picture.
    static void ExpectOwnSize(const Picture& shot, const Picture& atlas, const Picture& otherSize, int u0,
                              int v0, int width, int height, int left, int top, const char* what) {
        if (shot.rgba.empty() || atlas.rgba.empty()) return;
        int checked = 0, same = 0, apart = 0;
        for (int v = v0; v < v0 + height && v < atlas.height; v += 7)
            for (int u = u0; u < u0 + width && u < atlas.width; u += 7) {
                const int x = left + u - u0, y = top + v - v0;
                const std::uint8_t* texel = atlas.At(u, v);
                if (texel[3] < 255 || x < 1 || y < 1 || x + 1 >= shot.width || y + 1 >= shot.height) continue;
                // Only where the picture is flat around the texel, so that a pixel's rounding does not count.
                bool flat = u > 0 && v > 0 && u + 1 < atlas.width && v + 1 < atlas.height;
                for (const auto& [du, dv] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    for (int c = 0; c < 4 && flat; ++c)
                        flat = std::abs(atlas.At(u + du, v + dv)[c] - texel[c]) <= 2;
                if (!flat) continue;
                ++checked;
                const std::uint8_t* pixel = shot.At(x, y);
                bool match = true, differs = u >= otherSize.width || v >= otherSize.height;
                for (int c = 0; c < 3; ++c) {
                    match = match && std::abs(pixel[c] - texel[c]) <= 3;
                    if (!differs) differs = std::abs(otherSize.At(u, v)[c] - texel[c]) > 12;
                }
                same += match;
                apart += differs;
            }
        EXPECT_GT(checked, 20) << what;
        EXPECT_GE(same * 10, checked * 9) << what << ": the screen shows the atlas";
        EXPECT_GT(apart * 4, checked) << what << ": the two atlas sizes differ there";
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
        // The sky, the moon and the title above the button.
        ExpectOwnSize(shot, menu, Atlas(std::string("StartMenu") + c.other), 0, 0, c.w, c.h * 45 / 100, 0, 0,
                      "background");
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
        int shopX, shopY, shopU, shopV;  // in the window of the shop's picture of the "Map" atlas
        int dayX, dayY, dayU, dayV;      // inside the mission plate of the "ShopUI" atlas
        int shopCellU, shopCellV, shopCellW, shopCellH;  // the part of the shop's cell on the screen
        int shopLeft, shopTop;                           // and where its corner lands, y down
    };
    for (const Case& c : {Case{960, 640, "", "_3gs", 100, 500, 860, 11,  490, 924,
                               263, 592, 40, 966,    430, 824, 160, 112, 800, 528},
                          Case{480, 320, "_3gs", "",  50,  250, 430, 5,  245, 462,
                               132, 296, 20,     483, 215, 412, 80,  56, 400, 264}}) {
        SCOPED_TRACE(c.w);
        // Past the 3 s of the loading panel and the 2 s fade that follows.
        const Picture shot = Shoot("MapUI", 400, c.w, c.h);
        const Picture map = Atlas(std::string("Map") + c.suffix);
        ExpectTexel(shot, c.backgroundX, c.backgroundY, map, c.backgroundX, c.h - 1 - c.backgroundY, "town");
        ExpectOwnSize(shot, map, Atlas(std::string("Map") + c.other), c.shopCellU, c.shopCellV, c.shopCellW,
                      c.shopCellH, c.shopLeft, c.shopTop, "shop");
        ExpectTexel(shot, c.shopX, c.shopY, map, c.shopU, c.shopV, "shop");
        ExpectTexel(shot, c.dayX, c.dayY, Atlas(std::string("ShopUI") + c.suffix), c.dayU, c.dayV,
                    "mission plate");
    }
}

}  // namespace
