#include "FloorMarks.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Paint.hpp"
#include "SoftShapes.hpp"

using engine::Color32;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTurn = 6.2831853f;

// The rim's distance from a blot's middle at an angle (radians, from the x axis toward y).
using Rim = std::function<float(float)>;
// How much of a ring's alpha a corner keeps at an angle and a share of the way out to the rim.
using Thinning = std::function<float(float angle, float share)>;

// A soft shape whose rim lies at `rim` of each of `corners` angles evenly around its middle.
void Blot(MeshBuilder& m, Vec2 centre, const Rim& rim, const SoftRings& rings, int corners,
          const Thinning& thinning = {}) {
    auto angle = [corners](std::size_t k) {
        return kTurn * static_cast<float>(k) / static_cast<float>(corners);
    };
    std::vector<Vec2> outline;
    for (int k = 0; k < corners; ++k) {
        const float a = angle(static_cast<std::size_t>(k));
        outline.emplace_back(std::cos(a) * rim(a), std::sin(a) * rim(a));
    }
    SoftThinning byPoint;
    if (thinning) byPoint = [&](std::size_t k, float share) { return thinning(angle(k), share); };
    SoftShape(m, centre, outline, rings, byPoint);
}

// A rim of `radius` made lumpy by waves of (how many around, how deep as a share of the radius, where).
Rim Lumpy(float radius, std::vector<Vec3> waves) {
    return [radius, waves = std::move(waves)](float angle) {
        float r = 1.0f;
        for (const Vec3& w : waves)
            r += w.y * std::sin(w.x * angle + w.z);
        return radius * r;
    };
}

// Drops around a blot, `count` of them between `from` and `to` of the way out along the x, y axes'
// half-sizes `reach`, of radii between `small` and `large`, scattered by the noise of `seed`; each is
// `colour` in its middle and clear at its rim.
void Drops(MeshBuilder& m, Vec2 middle, Vec2 reach, int count, float from, float to, float small, float large,
           Color32 colour, unsigned seed) {
    Color32 clear = colour;
    clear.a = 0;
    for (int i = 0; i < count; ++i) {
        const float angle = kTurn *
                            (static_cast<float>(i) + 0.7f * static_cast<float>(paint::Noise(i, 1, seed))) /
                            static_cast<float>(count);
        const float out = from + (to - from) * static_cast<float>(paint::Noise(i, 2, seed));
        const float radius = small + (large - small) * static_cast<float>(paint::Noise(i, 3, seed));
        const Vec2 at{middle.x + std::cos(angle) * out * reach.x, middle.y + std::sin(angle) * out * reach.y};
        Blot(m, at, Lumpy(radius, {{3, 0.15f, angle}}), {{0.0f, colour}, {0.5f, colour}, {1.0f, clear}}, 10);
    }
}

// Soot: dark brown-grey, never black, thickest in the middle and flung out in streaks, ragged flecks
// about its rim.
MeshBuilder Scorch() {
    MeshBuilder m;
    auto streaks = [](float angle, float share) {
        const float ray = 0.5f + 0.5f * std::sin(17.0f * angle + 1.3f * std::sin(5.0f * angle));
        return 1.0f - share * 0.45f * (1.0f - ray);
    };
    Blot(m, {0, 0}, Lumpy(0.4f, {{3, 0.1f, 0.7f}, {7, 0.07f, 2.1f}, {13, 0.05f, 0.4f}}),
         {{0.0f, Rgba32(0x1e1913, 235)},
          {0.3f, Rgba32(0x241e18, 225)},
          {0.6f, Rgba32(0x2e261e, 185)},
          {0.82f, Rgba32(0x3a3026, 100)},
          {1.0f, Rgba32(0x453a2e, 0)}},
         72, streaks);
    Drops(m, {0, 0}, {0.44f, 0.44f}, 9, 0.9f, 1.05f, 0.02f, 0.04f, Rgba32(0x2a231c, 150), 31);
    return m;
}

// Blood's rings: darkest in the middle, a little brighter where it thins toward the rim.
SoftRings BloodRings(std::uint8_t alpha) {
    return {{0.0f, Rgba32(0x5c0707, alpha)},
            {0.55f, Rgba32(0x660808, alpha)},
            {0.8f, Rgba32(0x720b09, static_cast<std::uint8_t>(alpha * 4 / 5))},
            {0.92f, Rgba32(0x7c0e0b, static_cast<std::uint8_t>(alpha * 2 / 5))},
            {1.0f, Rgba32(0x800f0c, 0)}};
}

// A pool that has run out round and lumpy under a body, with a few drops beside it.
MeshBuilder BloodPool() {
    MeshBuilder m;
    Blot(m, {0, 0}, Lumpy(0.36f, {{2, 0.12f, 0.5f}, {3, 0.08f, 2.0f}, {5, 0.05f, 1.1f}}), BloodRings(250),
         60);
    Drops(m, {0, 0}, {0.43f, 0.43f}, 5, 0.95f, 1.08f, 0.02f, 0.035f, Rgba32(0x600808, 233), 7);
    return m;
}

// Blood flung along the x axis: a long body pinched into two lobes, a trail of drops ahead of it and a
// few behind.
MeshBuilder BloodSplatter() {
    MeshBuilder m;
    Blot(m, {-0.04f, 0},
         Lumpy(0.3f, {{2, 0.22f, 1.5708f}, {1, 0.1f, 1.5708f}, {4, -0.08f, 1.5708f}, {5, 0.05f, 1.0f}}),
         BloodRings(250), 72);
    const struct {
        float x, y, r;
    } trail[] = {{0.33f, 0.06f, 0.045f},  {0.4f, -0.03f, 0.032f},   {0.45f, 0.09f, 0.024f},
                 {0.47f, -0.08f, 0.018f}, {-0.42f, -0.08f, 0.028f}, {-0.45f, 0.07f, 0.02f}};
    for (const auto& d : trail)
        Blot(m, {d.x, d.y}, Lumpy(d.r, {{3, 0.15f, d.x * 10.0f}}),
             {{0.0f, Rgba32(0x600808, 233)}, {0.5f, Rgba32(0x600808, 233)}, {1.0f, Rgba32(0x700a08, 0)}}, 12);
    return m;
}

// A lime splash: a wet middle with spikes thrown out of it and droplets around.
MeshBuilder SalivaStain() {
    MeshBuilder m;
    auto spiky = [](float angle) {
        const float spike = std::pow(0.5f + 0.5f * std::cos(7.0f * angle + 0.3f), 8.0f);
        return 0.28f * (1.0f + 0.08f * std::sin(3.0f * angle + 1.0f) +
                        spike * (0.4f + 0.15f * std::sin(2.0f * angle + 0.8f)));
    };
    Blot(m, {0, 0}, spiky,
         {{0.0f, Rgba32(0x7fb41a, 200)},
          {0.45f, Rgba32(0x9fd02e, 208)},
          {0.75f, Rgba32(0x8abd1e, 167)},
          {0.9f, Rgba32(0x8abd1e, 83)},
          {1.0f, Rgba32(0x94c624, 0)}},
         112);
    Drops(m, {0, 0}, {0.44f, 0.44f}, 10, 0.78f, 1.05f, 0.015f, 0.035f, Rgba32(0x8cc020, 200), 13);
    return m;
}

}  // namespace

std::vector<std::pair<std::string, MeshBuilder>> FloorMarkMeshes() {
    return {{"Effect_Scorch", Scorch()},
            {"Effect_BloodPool", BloodPool()},
            {"Effect_BloodSplatter", BloodSplatter()},
            {"Effect_SalivaStain", SalivaStain()}};
}
