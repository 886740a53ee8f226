#include "Occlusion.hpp"

#include <algorithm>
#include <cmath>

#include "MeshBounding.hpp"

namespace engine {

namespace {

// The share of each side of an occluding box taken off at each of its faces.
constexpr float kShrink = 0.01f;

}  // namespace

std::optional<Bounds> SolidBoxOf(const std::vector<Vec3>& corners) {
    if (corners.size() < 3) return std::nullopt;
    Vec3 low = corners[0], high = corners[0];
    for (const Vec3& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    const Vec3 size = high - low;
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) || !std::isfinite(size.x + size.y + size.z))
        return std::nullopt;
    for (const Vec3& c : corners)
        for (int axis = 0; axis < 3; ++axis)
            if (c[axis] != low[axis] && c[axis] != high[axis]) return std::nullopt;
    if (BoundingOf(corners) == Bounding::Open) return std::nullopt;
    // Closed, with every corner at one of the box's, the triangles enclose at most the box; enclosing
    // all of its volume, they are its faces.
    double sixVolume = 0.0;
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3)
        sixVolume += static_cast<double>(
            Vector3::Dot(corners[t] - low, Vector3::Cross(corners[t + 1] - low, corners[t + 2] - low)));
    const double boxVolume = static_cast<double>(size.x) * size.y * size.z;
    if (std::abs(std::abs(sixVolume) / 6.0 - boxVolume) > 1e-4 * boxVolume) return std::nullopt;
    return Bounds::FromMinMax(low, high);
}

std::optional<OccludingBox> OccludingBox::Of(const Bounds& box, const glm::mat4& toWorld) {
    const float determinant = glm::determinant(glm::mat3(toWorld));
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) return std::nullopt;
    const Vec3 inset = box.size() * kShrink;
    return OccludingBox(glm::inverse(toWorld), box.min() + inset, box.max() - inset);
}

bool OccludingBox::Crosses(const Vec3& from, const Vec3& to) const {
    if (!std::isfinite(to.x + to.y + to.z)) return false;
    // The share of the way from `from` to `to` over which the line is inside the box, slab by slab.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = from[axis], way = to[axis] - from[axis];
        if (way == 0.0f) {
            if (start < low_[axis] || start > high_[axis]) return false;
            continue;
        }
        float near = (low_[axis] - start) / way, far = (high_[axis] - start) / way;
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return enter < 1.0f;
}

bool OccludingBox::Hides(const Vec3& eye, const Bounds& bounds, const glm::mat4& toWorld) const {
    const Vec3 from = Vec3(worldToBox_ * Vec4(eye, 1.0f));
    if (!std::isfinite(from.x + from.y + from.z)) return false;
    if (from.x >= low_.x && from.x <= high_.x && from.y >= low_.y && from.y <= high_.y && from.z >= low_.z &&
        from.z <= high_.z)
        return false;
    const glm::mat4 toBox = worldToBox_ * toWorld;
    const Vec3 low = bounds.min(), high = bounds.max();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        if (!Crosses(from, Vec3(toBox * Vec4(at, 1.0f)))) return false;
    }
    return true;
}

}  // namespace engine
