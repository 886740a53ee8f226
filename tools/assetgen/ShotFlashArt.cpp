#include "ShotFlashArt.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SoftShapes.hpp"

using engine::Color32;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

Vec2 Polar(float degrees, float radius) {
    return {std::cos(degrees * kDegrees) * radius, std::sin(degrees * kDegrees) * radius};
}

// One point of a star: its direction (degrees from x toward y), how far its tip reaches, and how wide it
// leaves the star's core (half the angle it takes there).
struct Tongue {
    float angle, length, halfWidth;
};

// The edge of a star of `tongues` (by increasing angle) around a round core of `core`: each tongue leaves
// the core, passes its shoulders (`shoulder` of its half width, halfway out) and ends in its tip, and the
// core's edge runs round between the tongues in steps of at most 15 degrees. A shoulder well inside the
// half width gives a needle, one near it a flame.
std::vector<Vec2> StarOutline(float core, const std::vector<Tongue>& tongues, float shoulder) {
    std::vector<Vec2> outline;
    for (std::size_t i = 0; i < tongues.size(); ++i) {
        const Tongue& t = tongues[i];
        const float mid = core + 0.5f * (t.length - core);
        outline.push_back(Polar(t.angle - t.halfWidth, core));
        outline.push_back(Polar(t.angle - t.halfWidth * shoulder, mid));
        outline.push_back(Polar(t.angle, t.length));
        outline.push_back(Polar(t.angle + t.halfWidth * shoulder, mid));
        outline.push_back(Polar(t.angle + t.halfWidth, core));
        const Tongue& next = tongues[(i + 1) % tongues.size()];
        const float from = t.angle + t.halfWidth;
        float to = next.angle - next.halfWidth;
        if (to <= from) to += 360.0f;
        const int steps = static_cast<int>(std::ceil((to - from) / 15.0f));
        for (int s = 1; s < steps; ++s)
            outline.push_back(
                Polar(from + (to - from) * static_cast<float>(s) / static_cast<float>(steps), core));
    }
    return outline;
}

// The rings with every alpha scaled by `f` (a fainter copy of the same colours).
SoftRings Fainter(SoftRings rings, float f) {
    for (auto& ring : rings)
        ring.second.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(ring.second.a) * f));
    return rings;
}

// A burst where a shot ends: a faint round glow, and over it a bright point whose eight rays of uneven
// length and direction thin out to nothing, in `rings` colours (middle, core, body of the rays, tips).
MeshBuilder Spark(const SoftRings& rings, Color32 glow) {
    MeshBuilder m;
    SoftShape(m, {0, 0}, CircleOutline(0.42f, 16), {{0.0f, glow}, {1.0f, {glow.r, glow.g, glow.b, 0}}});
    const std::vector<Tongue> rays = {{10, 1.0f, 14},   {52, 0.6f, 15},  {96, 0.9f, 14},   {140, 0.55f, 15},
                                      {185, 0.95f, 14}, {228, 0.6f, 15}, {272, 0.85f, 14}, {316, 0.58f, 15}};
    SoftShape(m, {0, 0}, StarOutline(0.2f, rays, 0.45f), rings);
    return m;
}

}  // namespace

bool WriteShotFlashMeshes(
    const std::function<bool(const std::string& name, const MeshBuilder& mesh)>& write) {
    const MeshBuilder hit = Spark({{0.0f, Rgba32(0xfffcf0, 200)},
                                   {0.25f, Rgba32(0xfff4c8, 190)},
                                   {0.55f, Rgba32(0xffd070, 165)},
                                   {1.0f, Rgba32(0xff9030, 0)}},
                                  Rgba32(0xffc060, 60));
    const MeshBuilder laser = Spark({{0.0f, Rgba32(0xf0feff, 200)},
                                     {0.25f, Rgba32(0xd0f8ff, 190)},
                                     {0.55f, Rgba32(0x60dcff, 165)},
                                     {1.0f, Rgba32(0x2288ff, 0)}},
                                    Rgba32(0x60d0ff, 60));
    // Flame: white hot where it leaves the muzzle, yellow, orange at the tips of its tongues.
    const SoftRings flame = {{0.0f, Rgba32(0xfffbe8, 215)},
                             {0.35f, Rgba32(0xffe9a0, 205)},
                             {0.65f, Rgba32(0xffbb50, 130)},
                             {0.88f, Rgba32(0xff9030, 45)},
                             {1.0f, Rgba32(0xf07018, 0)}};
    MeshBuilder muzzle;
    SoftShape(muzzle, {0, 0},
              StarOutline(0.42f,
                          {{30, 0.75f, 22},
                           {90, 1.0f, 24},
                           {150, 0.72f, 22},
                           {208, 0.92f, 24},
                           {270, 0.7f, 22},
                           {330, 0.95f, 24}},
                          0.7f),
              flame);
    MeshBuilder burst;
    SoftShape(burst, {0, 0},
              StarOutline(0.6f,
                          {{0, 0.95f, 20},
                           {45, 0.8f, 18},
                           {90, 1.0f, 20},
                           {135, 0.82f, 18},
                           {180, 0.96f, 20},
                           {225, 0.78f, 18},
                           {270, 0.92f, 20},
                           {315, 0.84f, 18}},
                          0.8f),
              Fainter(flame, 0.55f));
    return write("Effect_HitSpark", hit) && write("Effect_LaserSpark", laser) &&
           write("Effect_MuzzleFlash", muzzle) && write("Effect_FlashBurst", burst);
}
