#include "SoftShapes.hpp"

#include <cmath>

using engine::Vec2;
using engine::Vec3;

void SoftShape(MeshBuilder& m, const Vec2& centre, const std::vector<Vec2>& outline, const SoftRings& rings) {
    const std::size_t n = outline.size();
    auto at = [&](float share, std::size_t k) {
        const Vec2& p = outline[k % n];
        return Vec3(centre.x + p.x * share, centre.y + p.y * share, 0.0f);
    };
    for (std::size_t r = 1; r < rings.size(); ++r) {
        const auto& [inner, innerColour] = rings[r - 1];
        const auto& [outer, outerColour] = rings[r];
        for (std::size_t k = 0; k < n; ++k) {
            if (inner <= 0.0f) {
                m.Triangle(at(0.0f, 0), at(outer, k), at(outer, k + 1), innerColour, outerColour,
                           outerColour);
                continue;
            }
            m.Triangle(at(inner, k), at(outer, k), at(outer, k + 1), innerColour, outerColour, outerColour);
            m.Triangle(at(inner, k), at(outer, k + 1), at(inner, k + 1), innerColour, outerColour,
                       innerColour);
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
