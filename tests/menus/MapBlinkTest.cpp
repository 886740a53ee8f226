#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.hpp"
#include "Screenshots.hpp"
#include "engine/Material.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/MapUIPanel.hpp"
#include "uikit/ResolutionConstant.hpp"

namespace {

// Pearson's correlation of two series of the same length; 0 when either is flat.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        ma += a[i], mb += b[i];
    ma /= n, mb /= n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        ab += (a[i] - ma) * (b[i] - mb), aa += (a[i] - ma) * (a[i] - ma), bb += (b[i] - mb) * (b[i] - mb);
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

double Luminance(double r, double g, double b) {
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

// How much redder than grey: red less the mean of green and blue.
double Redness(double r, double g, double b) {
    return r - (g + b) / 2;
}

// One map button: its cell of the full-size "Map" atlas and where its button lies on the town picture
// (the "Map" background, y down: 640 less the top of the button's design rectangle).
struct MapCase {
    const char* name;
    int u, v, w, h;        // the cell
    int townX, townY;      // the button's top-left corner on the town picture
    int screenX, screenY;  // the button's bottom-left corner on the full-size screen, y up
};
const MapCase kMaps[] = {{"factory", 0, 640, 266, 202, 570, 28, 570, 410},
                         {"hospital", 266, 640, 164, 244, 356, 196, 356, 200},
                         {"parking lot", 430, 640, 230, 184, 100, 336, 100, 120},
                         {"village", 660, 640, 186, 260, 627, 220, 627, 160}};

// The districts' names on the town picture, white letters in a dark outline: where each is centred and
// how far its box reaches to each side, in design pixels of the full-size screen, y up. Each lies along
// the lower edge of its district, partly under the district's button.
struct LabelCase {
    const char* name;
    int x, y, halfWidth, halfHeight;
};
const LabelCase kLabels[] = {{"FACTORY", 705, 414, 60, 10},
                             {"HOSPITAL", 438, 200, 66, 10},
                             {"PARKING LOT", 215, 118, 90, 10},
                             {"VILLAGE", 720, 156, 60, 10}};

class MapBlinkTest : public menus_test::MenuFixture {
protected:
    void TearDown() override {
        if (runtime) runtime->SetScreenSize(960, 640);
        ResolutionConstant::R = 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        MenuFixture::TearDown();
    }
    // One frame that ends at the next time after now at which the blink stands at `alpha`, 0 or 1 (its
    // alpha goes from 0 to 1 and back every half second).
    void StepToBlink(int alpha) {
        const float now = runtime->clock().time();
        float target = (std::floor(now * 2.0f) + 1.0f) / 2.0f + (alpha ? 0.25f : 0.0f);
        while (target - now < 0.05f)
            target += 0.5f;
        runtime->Step(target - now);
    }
    // The map screen on a screen of w x h with every map infected, so that every district blinks, and the
    // walking zombies, which step between the two captures, out of the way: the screen at the height of
    // the blink and when it has gone, kept as "<name>_<w>.png" and "<name>_off_<w>.png".
    std::pair<test_support::ScreenPixels, test_support::ScreenPixels> CaptureBlink(int w, int h,
                                                                                   const std::string& name) {
        runtime->SetScreenSize(w, h);
        ResolutionConstant::R = w == 480 ? 0.5f : 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        EnterMapScreen();
        if (HasFatalFailure()) return {};
        for (UIColoredButton& button : MapPanel()->mapButtons)
            button.SetEnable(true);
        for (UIAnimatedImage& zombie : MapPanel()->zombieAnimations)
            zombie.SetVisible(false);
        StepToBlink(1);
        test_support::ScreenPixels lit =
            test_support::CaptureAndKeep(*runtime, name + "_" + std::to_string(w) + ".png", w, h);
        StepToBlink(0);
        test_support::ScreenPixels bare =
            test_support::CaptureAndKeep(*runtime, name + "_off_" + std::to_string(w) + ".png", w, h);
        return {std::move(lit), std::move(bare)};
    }
};

// The blink of an infected map reddens the district the town shows under its button: the cell is the
// town's own picture there in shape (light and dark in the same places) and far redder, on both atlas
// sizes; where the cell draws, it covers most of its button.
TEST_F(MapBlinkTest, EachInfectedCellIsItsOwnDistrictReddened) {
    for (const auto& [material, scale] : {std::pair{"Map", 1}, std::pair{"Map_3gs", 2}}) {
        engine::Material* map = engine::Resources::GetMaterial(material);
        ASSERT_NE(map, nullptr) << material;
        const engine::Texture* atlas = map->mainTexture();
        ASSERT_TRUE(atlas && atlas->hasPixels()) << material;
        for (const MapCase& m : kMaps) {
            SCOPED_TRACE(std::string(material) + " " + m.name);
            std::vector<double> cell, town;
            double cellRed = 0, townRed = 0;
            const int w = m.w / scale, h = m.h / scale;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const engine::Color32 c = atlas->GetPixel(m.u / scale + x, m.v / scale + y);
                    if (c.a < 255) continue;
                    const engine::Color32 t = atlas->GetPixel(m.townX / scale + x, m.townY / scale + y);
                    cell.push_back(Luminance(c.r, c.g, c.b));
                    town.push_back(Luminance(t.r, t.g, t.b));
                    cellRed += Redness(c.r, c.g, c.b);
                    townRed += Redness(t.r, t.g, t.b);
                }
            ASSERT_GT(cell.size() * 2, static_cast<std::size_t>(w * h))
                << "the district fills most of the cell";
            EXPECT_GT(Correlation(cell, town), 0.95) << "the town's own picture";
            const double n = static_cast<double>(cell.size());
            EXPECT_GT(cellRed / n, townRed / n + 80) << "reddened";
        }
    }
}

// On the screen, at both sizes: at the height of the blink each infected map's district shows in red
// alone, with the light and dark of the town beneath it (seen when the blink has gone); the screenshots
// are kept.
TEST_F(MapBlinkTest, TheBlinkShowsEachDistrictInRed) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{480, 320}}) {
        SCOPED_TRACE(w);
        const auto [lit, bare] = CaptureBlink(w, h, "map_blink");
        if (HasFatalFailure()) return;
        const int s = 960 / w;
        for (const MapCase& m : kMaps) {
            SCOPED_TRACE(m.name);
            std::vector<double> red, beneath;
            int grey = 0;
            // Inside the button, clear of its edges.
            for (int y = m.screenY / s + 4; y < (m.screenY + m.h) / s - 4; ++y)
                for (int x = m.screenX / s + 4; x < (m.screenX + m.w) / s - 4; ++x) {
                    const std::uint8_t *p = lit.At(x, y), *q = bare.At(x, y);
                    if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
                    red.push_back(p[0]);
                    beneath.push_back(Luminance(q[0], q[1], q[2]));
                    grey += p[1] > 8 || p[2] > 8;
                }
            ASSERT_GT(red.size(), static_cast<std::size_t>(m.w * m.h / (2 * s * s))) << "the blink shows";
            EXPECT_LT(grey * 50, static_cast<int>(red.size())) << "in red alone";
            EXPECT_GT(Correlation(red, beneath), 0.9) << "the district's own light and dark";
        }
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
    }
}

// The names of the districts stay in their own colours while the districts blink: at the height of the
// blink, every pixel of a name's letters and of their outline shows as it does when the blink has gone,
// on both screen sizes. A blink that carried a red copy of the name turned the part of it under the
// button red on red.
TEST_F(MapBlinkTest, TheDistrictNamesKeepTheirColoursWhileTheDistrictsBlink) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{480, 320}}) {
        SCOPED_TRACE(w);
        const auto [lit, bare] = CaptureBlink(w, h, "map_names_blink");
        if (HasFatalFailure()) return;
        const int s = 960 / w;
        for (const LabelCase& label : kLabels) {
            SCOPED_TRACE(label.name);
            int letters = 0, outline = 0, changed = 0;
            for (int y = (label.y - label.halfHeight) / s; y <= (label.y + label.halfHeight) / s; ++y)
                for (int x = (label.x - label.halfWidth) / s; x <= (label.x + label.halfWidth) / s; ++x) {
                    const std::uint8_t* q = bare.At(x, y);
                    const int low = std::min({q[0], q[1], q[2]}), high = std::max({q[0], q[1], q[2]});
                    // The near-white letters and their near-black outline; no ground here is either.
                    const bool letter = low >= 150 && high - low <= 40, edge = high <= 40;
                    if (!letter && !edge) continue;
                    letters += letter;
                    outline += edge;
                    const std::uint8_t* p = lit.At(x, y);
                    changed +=
                        std::abs(p[0] - q[0]) > 2 || std::abs(p[1] - q[1]) > 2 || std::abs(p[2] - q[2]) > 2;
                }
            ASSERT_GT(letters, 60 / (s * s)) << "the name's letters are seen";
            ASSERT_GT(outline, 60 / (s * s)) << "and their outline";
            EXPECT_EQ(changed, 0) << "of " << letters + outline << " pixels of the name";
        }
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
    }
}

}  // namespace
