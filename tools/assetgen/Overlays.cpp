#include "Overlays.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "MeshBuilder.hpp"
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

// The circle of light's ring, as a share of the side of the square it is drawn on.
constexpr double kHaloRadius = 0.36;

// A lit band about the circle of radius 0.36 of the picture's side, fading softly to both sides: clear
// in the middle and in the corners, so that the quad it is drawn on does not show. The band is broad and
// at full strength across its heart, for it is mostly seen from far off and nearly edge on; it fades
// faster inward, so that the middle stays clear where a far ring is only a few pixels deep.
RgbaImage PaintHalo(int size) {
    constexpr double kHeart = 0.035, kFadeIn = 0.06, kFadeOut = 0.08;
    RgbaImage picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size - 0.5, dy = (y + 0.5) / size - 0.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double band =
                std::max(0.0, std::abs(r - kHaloRadius) - kHeart) / (r < kHaloRadius ? kFadeIn : kFadeOut);
            const double alpha = std::exp(-band * band) * (1.0 - SmoothStep(0.46, 0.5, r));
            // White-hot at the band's heart, warm at its fringes.
            const double heat = std::exp(-band * band * 3.0);
            if (alpha > 0.002)
                picture.Set(x, y, Straight(1.0, 0.88 + 0.12 * heat, 0.55 + 0.45 * heat, alpha));
        }
    return picture;
}

// The ring's glow: an open tube of light standing on the ring, of the ring's radius in the halo's own
// (square) space, brightest where it meets the ring and fading to nothing `kReach` above and below it.
// Seen from the side, a flat ring is a streak; the tube gives it a height on the screen, front and back
// adding up across the circle. Along z, which the halo turns upright.
MeshBuilder HaloGlow() {
    constexpr int kSegments = 32;
    constexpr float kReach = 0.22f;
    const struct {
        float z;
        std::uint8_t alpha;
    } rows[] = {{-kReach, 0}, {-kReach * 0.45f, 190}, {0.0f, 255}, {kReach * 0.45f, 190}, {kReach, 0}};
    const auto radius = static_cast<float>(kHaloRadius);
    auto at = [&](int k, float z) {
        const float a = 6.2831853f * static_cast<float>(k % kSegments) / static_cast<float>(kSegments);
        return engine::Vec3(std::cos(a) * radius, std::sin(a) * radius, z);
    };
    MeshBuilder glow;
    for (std::size_t row = 1; row < std::size(rows); ++row) {
        const engine::Color32 low = Rgba32(0xfff4cc, rows[row - 1].alpha),
                              high = Rgba32(0xfff4cc, rows[row].alpha);
        const float z0 = rows[row - 1].z, z1 = rows[row].z;
        for (int k = 0; k < kSegments; ++k) {
            glow.Triangle(at(k, z0), at(k + 1, z0), at(k + 1, z1), low, low, high);
            glow.Triangle(at(k, z0), at(k + 1, z1), at(k, z1), low, high, high);
        }
    }
    return glow;
}

bool WriteHaloGlow(const std::filesystem::path& meshes) {
    std::filesystem::create_directories(meshes);
    std::ofstream file(meshes / "Effect_HaloGlow.json", std::ios::binary);
    file << HaloGlow().Json();
    if (!file) std::fprintf(stderr, "assetgen: cannot write the mesh Effect_HaloGlow\n");
    return static_cast<bool>(file);
}

}  // namespace

bool WriteOverlays(const std::filesystem::path& out) {
    std::filesystem::create_directories(out / "textures");
    const std::filesystem::path textures = out / "textures";
    return PaintScreenBlood(512, {0.0, 0.85}).WritePng((textures / "Tex_ScreenBlood.png").string()) &&
           PaintScreenBlood(512, {0.35, 0.95}).WritePng((textures / "Tex_ScreenBlood_Dead.png").string()) &&
           PaintHalo(128).WritePng((textures / "Tex_Halo.png").string()) && WriteHaloGlow(out / "meshes");
}
