#include "physics/UprightSweep.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kTouching = 1e-3f;  // Bullet's contact tolerance in its casts
constexpr float kVertical = 1.0f - 1e-6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The target grown by the capsule, as seen by the capsule's centre.
struct Grown {
    bool box = false;
    Vec3 center{0.0f};
    Quat rotation{1, 0, 0, 0};  // box
    Vec3 core{0.0f};            // box: half extents of the box before rounding
    float halfSegment = 0.0f;   // capsule: half length of its vertical segment
    float radius = 0.0f;
};

Grown Grow(const ShapeGeometry& target, const UprightCapsule& capsule) {
    Grown g;
    g.center = target.center;
    g.radius = capsule.radius;
    switch (target.kind) {
        case ShapeGeometry::Kind::Sphere:
            g.halfSegment = capsule.halfSegment;
            g.radius += target.radius;
            break;
        case ShapeGeometry::Kind::Capsule:
            g.halfSegment = capsule.halfSegment + target.halfSegment;
            g.radius += target.radius;
            break;
        case ShapeGeometry::Kind::Box:
            g.box = true;
            g.rotation = target.rotation;
            g.core = target.halfExtents;
            // The box's local y is vertical: the capsule's segment only makes it taller.
            g.core.y += capsule.halfSegment;
            break;
    }
    return g;
}

// Signed distance from `p` to the grown surface, and the normal away from it.
float Distance(const Grown& g, const Vec3& p, Vec3& normal) {
    if (!g.box) {
        Vec3 k = g.center + Vec3(0.0f, std::clamp(p.y - g.center.y, -g.halfSegment, g.halfSegment), 0.0f);
        Vec3 v = p - k;
        float length = glm::length(v);
        normal = length > 1e-6f ? v / length : Vec3(0.0f, p.y >= g.center.y ? 1.0f : -1.0f, 0.0f);
        return length - g.radius;
    }
    Vec3 local = glm::inverse(g.rotation) * (p - g.center);
    Vec3 v = local - glm::clamp(local, -g.core, g.core);
    float length = glm::length(v);
    if (length > 1e-6f) {
        normal = g.rotation * (v / length);
        return length - g.radius;
    }
    // Within the core: out through the nearest face.
    int axis = 0;
    float least = kInfinity;
    for (int i = 0; i < 3; ++i) {
        float room = g.core[i] - std::fabs(local[i]);
        if (room < least) {
            least = room;
            axis = i;
        }
    }
    Vec3 n(0.0f);
    n[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
    normal = g.rotation * n;
    return -least - g.radius;
}

// Entry of a ray from outside into a box of half extents `core` rounded by `radius`, in its own frame:
// through a flat face, or else into one of the capsules around its twelve edges (corners included).
bool EnterRoundedBox(const Vec3& o, const Vec3& d, const Vec3& core, float radius, float maxDistance,
                     float& distance) {
    // The box grown on every axis holds it all: no entry there, none at all.
    float near = -kInfinity, far = kInfinity;
    for (int i = 0; i < 3; ++i) {
        float h = core[i] + radius;
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
        near = std::max(near, std::min(t1, t2));
        far = std::min(far, std::max(t1, t2));
    }
    if (near > far || far < 0.0f || near > maxDistance) return false;
    if (near >= 0.0f) {
        Vec3 p = o + d * near;
        int beyond = 0;
        for (int i = 0; i < 3; ++i)
            if (std::fabs(p[i]) > core[i]) ++beyond;
        if (beyond <= 1) {  // on a flat face
            distance = near;
            return true;
        }
    }
    // Otherwise the entry is on an edge or a corner: a flat face cannot be reached first from an origin
    // beyond two of the box's axes, nor from an entry point beyond two of them.
    float best = kInfinity;
    ShapeGeometry part;
    part.kind = ShapeGeometry::Kind::Capsule;
    float t = 0.0f;
    Vec3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        part.axis = axis;
        part.radius = radius;
        part.halfSegment = core[axis];
        int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (float sb : {-1.0f, 1.0f}) {
            for (float sc : {-1.0f, 1.0f}) {
                part.center = Vec3(0.0f);
                part.center[b] = sb * core[b];
                part.center[c] = sc * core[c];
                if (part.Raycast(o, d, maxDistance, t, normal)) best = std::min(best, t);
            }
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    return true;
}

bool Enter(const Grown& g, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance) {
    if (!g.box) {
        ShapeGeometry capsule;
        capsule.kind = ShapeGeometry::Kind::Capsule;
        capsule.center = g.center;
        capsule.radius = g.radius;
        capsule.halfSegment = g.halfSegment;
        Vec3 normal;
        return capsule.Raycast(origin, direction, maxDistance, distance, normal);
    }
    Quat inverse = glm::inverse(g.rotation);
    return EnterRoundedBox(inverse * (origin - g.center), inverse * direction, g.core, g.radius, maxDistance,
                           distance);
}

// Where the capsule centred at `at` touches along `normal`: on its lower cap when the volume is below it,
// on its upper cap when above, on its side otherwise.
Vec3 TouchPoint(const Grown& g, const UprightCapsule& capsule, const Vec3& at, const Vec3& normal) {
    float offset = 0.0f;
    if (normal.y > 1e-3f)
        offset = -capsule.halfSegment;
    else if (normal.y < -1e-3f)
        offset = capsule.halfSegment;
    else
        offset = std::clamp(g.center.y - at.y, -capsule.halfSegment, capsule.halfSegment);
    return at + Vec3(0.0f, offset, 0.0f) - normal * capsule.radius;
}

}  // namespace

bool HasUprightSweep(const ShapeGeometry& target) {
    switch (target.kind) {
        case ShapeGeometry::Kind::Sphere:
            return true;
        case ShapeGeometry::Kind::Capsule:
            return std::fabs(target.Axis().y) >= kVertical;
        case ShapeGeometry::Kind::Box:
            return std::fabs((target.rotation * Vector3::Up).y) >= kVertical;
    }
    return false;
}

bool SweepUprightCapsule(const ShapeGeometry& target, const UprightCapsule& capsule, const Vec3& motion,
                         SweepContact& contact) {
    Grown g = Grow(target, capsule);
    float length = glm::length(motion);
    if (!(length > 0.0f)) return false;
    Vec3 normal;
    if (Distance(g, capsule.center, normal) <= kTouching) {
        if (glm::dot(motion, normal) > -1e-7f * length) return false;  // moving away, or along it
        contact = {0.0f, normal, TouchPoint(g, capsule, capsule.center, normal)};
        return true;
    }
    Vec3 direction = motion / length;
    float distance = 0.0f;
    if (!Enter(g, capsule.center, direction, length, distance)) return false;
    Vec3 at = capsule.center + direction * distance;
    Distance(g, at, normal);
    contact = {distance / length, normal, TouchPoint(g, capsule, at, normal)};
    return true;
}

}  // namespace engine
