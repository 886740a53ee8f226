#include "Overlays.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Paint.hpp"
#include "RgbaImage.hpp"

namespace {

double SmoothStep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Smooth value noise, about `cells` blotches across the picture.
double Blotches(double u, double v, double cells, unsigned seed) {
    const double x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = SmoothStep(0, 1, x - x0), fy = SmoothStep(0, 1, y - y0);
    const double top =
        paint::Noise(x0, y0, seed) + (paint::Noise(x0 + 1, y0, seed) - paint::Noise(x0, y0, seed)) * fx;
    const double bottom = paint::Noise(x0, y0 + 1, seed) +
                          (paint::Noise(x0 + 1, y0 + 1, seed) - paint::Noise(x0, y0 + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

engine::Color32 Straight(double r, double g, double b, double a) {
    auto byte = [](double c) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
    };
    return {byte(r), byte(g), byte(b), byte(a)};
}

struct BloodLook {
    double middle;  // alpha over the reticle
    double edge;    // alpha from the edges of the view outward
};

// The camera's blood quad is about twice the view each way: at the normal field of view the view shows
// the middle half of the picture, a little wider than high in texels. Distances are measured in that
// view, 1 at the middle of each edge, so the clear middle lies around the reticle whatever the screen's
// size; beyond the view the picture keeps its edge strength, so that a wider screen is covered too.
RgbaImage PaintScreenBlood(int size, const BloodLook& look) {
    constexpr double kViewHalfU = 0.26, kViewHalfV = 0.245;
    // Clear out to a bit under half way to the edges, full strength from just past them.
    constexpr double kClearTo = 0.42, kFullFrom = 1.12;
    RgbaImage picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double sx = (u - 0.5) / kViewHalfU, sy = (v - 0.5) / kViewHalfV;
            const double d = std::sqrt(sx * sx + sy * sy);
            // Blotches break the ring into splashes near the edges and leave the middle alone.
            const double splash = Blotches(u, v, 14.0, 3) - 0.5;
            const double ramp = SmoothStep(kClearTo, kFullFrom, d + 0.25 * splash * SmoothStep(0.5, 1.0, d));
            const double alpha = look.middle + (look.edge - look.middle) * ramp;
            // Darker where it is thick, as blood is.
            const double red = 0.72 - 0.3 * ramp + 0.08 * splash;
            picture.Set(x, y, Straight(red, 0.02 * (1.0 - ramp), 0.02 * (1.0 - ramp), alpha));
        }
    return picture;
}

// A lit band about the circle of radius 0.36 of the picture's side, fading softly to both sides: clear
// in the middle and in the corners, so that the quad it is drawn on does not show.
RgbaImage PaintHalo(int size) {
    constexpr double kRadius = 0.36, kHalfWidth = 0.075;
    RgbaImage picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size - 0.5, dy = (y + 0.5) / size - 0.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double band = (r - kRadius) / kHalfWidth;
            const double alpha = std::exp(-band * band) * (1.0 - SmoothStep(0.46, 0.5, r));
            // White-hot at the band's heart, warm at its fringes.
            const double heat = std::exp(-band * band * 3.0);
            if (alpha > 0.002) picture.Set(x, y, Straight(1.0, 0.85 + 0.15 * heat, 0.45 + 0.5 * heat, alpha));
        }
    return picture;
}

}  // namespace

bool WriteOverlays(const std::filesystem::path& out) {
    std::filesystem::create_directories(out / "textures");
    const std::filesystem::path textures = out / "textures";
    return PaintScreenBlood(512, {0.0, 0.85}).WritePng((textures / "Tex_ScreenBlood.png").string()) &&
           PaintScreenBlood(512, {0.35, 0.95}).WritePng((textures / "Tex_ScreenBlood_Dead.png").string()) &&
           PaintHalo(128).WritePng((textures / "Tex_Halo.png").string());
}
