#pragma once
#include <optional>
#include <vector>

#include "engine/Bounds.hpp"
#include "engine/Math.hpp"

namespace engine {

// The box around triangles' corners (in threes, every corner a position) when the triangles are that
// box, solid: every corner lies at a corner of the box and the triangles close space around all of its
// volume. Nothing for any other shape, or a box flat along an axis.
std::optional<Bounds> SolidBoxOf(const std::vector<Vec3>& corners);

// A solid box drawn opaque with a depth test, placed in the world by `toWorld`: seen from an eye
// outside it, whatever lies wholly in its shadow shows no pixel, however it is drawn. The shadow is
// taken from the box shrunk by a share of each of its sides, so that nothing at its edges, where the
// rasterizer's rounding decides, counts as hidden.
class OccludingBox {
public:
    // Nothing for a transform that flattens the box.
    static std::optional<OccludingBox> Of(const Bounds& box, const glm::mat4& toWorld);

    // Whether the box `bounds`, placed by `toWorld`, lies wholly behind this one seen from `eye`: the
    // sight line to each of its corners passes through this box before it. Since both boxes are convex,
    // so then do those to all of its points. Never for an eye inside this box.
    bool Hides(const Vec3& eye, const Bounds& bounds, const glm::mat4& toWorld) const;

private:
    OccludingBox(const glm::mat4& worldToBox, const Vec3& low, const Vec3& high)
        : worldToBox_(worldToBox), low_(low), high_(high) {}
    // Whether the line from `from` to `to` (in the box's space) passes through the box before `to`.
    bool Crosses(const Vec3& from, const Vec3& to) const;

    glm::mat4 worldToBox_;
    Vec3 low_, high_;  // the shrunk box, in its own space
};

}  // namespace engine
