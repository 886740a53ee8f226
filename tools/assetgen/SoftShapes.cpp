/*
 * Turns an outline and a list of coloured rings into flat triangles at z 0, one band between each
 * ring and the next. Outline points are offsets from the centre, scaled by a ring's share.
 */
#include "SoftShapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

using engine::Vec2;
using engine::Vec3;

void SoftShape(MeshBuilder& m, const Vec2& centre, const std::vector<Vec2>& outline, const SoftRings& rings,
               const SoftThinning& thinning) {
    const std::size_t n = outline.size();
    auto at = [&](float share, std::size_t k) {
        // The wrap lets k + 1 on the last segment return to point 0 and close the shape, so an
        // outline must not repeat its first point.
        const Vec2& p = outline[k % n];
        return Vec3(centre.x + p.x * share, centre.y + p.y * share, 0.0f);
    };
    auto colour = [&](std::size_t ring, std::size_t k) {
        const auto& [share, c] = rings[ring];
        if (!thinning || share <= 0.0f) return c;
        engine::Color32 thinned = c;
        thinned.a =
            static_cast<std::uint8_t>(std::lround(c.a * std::clamp(thinning(k % n, share), 0.0f, 1.0f)));
        return thinned;
    };
    for (std::size_t r = 1; r < rings.size(); ++r) {
        const float inner = rings[r - 1].first, outer = rings[r].first;
        for (std::size_t k = 0; k < n; ++k) {
            // A ring at share 0 is a single point, so the band around it needs one triangle per
            // segment; a quad's second triangle would have no area.
            if (inner <= 0.0f) {
                m.Triangle(at(0.0f, 0), at(outer, k), at(outer, k + 1), colour(r - 1, k), colour(r, k),
                           colour(r, k + 1));
                continue;
            }
            m.Triangle(at(inner, k), at(outer, k), at(outer, k + 1), colour(r - 1, k), colour(r, k),
                       colour(r, k + 1));
            m.Triangle(at(inner, k), at(outer, k + 1), at(inner, k + 1), colour(r - 1, k), colour(r, k + 1),
                       colour(r - 1, k + 1));
        }
    }
}

std::vector<Vec2> CircleOutline(float radius, int segments) {
    std::vector<Vec2> outline;
    for (int k = 0; k < segments; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(segments);
        outline.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return outline;
}
