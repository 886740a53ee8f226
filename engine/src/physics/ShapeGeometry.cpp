/*
 * Answers ray, bounds and equality queries for a box, a ball or a capsule, choosing the formula by
 * kind. The ray helpers rely on a unit direction, which makes the ray parameter the distance
 * itself, and they write distance and normal only on a hit. Ball and capsule are solved in double
 * precision and share EnterSphere, which the capsule uses for its caps.
 */
#include "physics/ShapeGeometry.hpp"

#include <cmath>
#include <limits>

namespace engine {

namespace {

using DVec3 = glm::dvec3;

// Entry distance of a ray (unit direction) into a ball, for an origin outside it; negative for a miss.
double EnterSphere(const DVec3& origin, const DVec3& direction, const DVec3& center, double radius) {
    DVec3 offset = origin - center;
    double b = glm::dot(offset, direction);
    double c = glm::dot(offset, offset) - radius * radius;
    // Solves t*t + 2bt + c = 0 and takes the smaller root. From 5 away, aimed at the centre of a
    // ball of radius 1: b = -5, c = 24, the discriminant is 1 and t = 4. With the ball behind, b =
    // 5 gives -6, a miss.
    double discriminant = b * b - c;
    if (discriminant < 0.0) return -1.0;
    return -b - std::sqrt(discriminant);
}

bool RayBox(const ShapeGeometry& g, const Vec3& origin, const Vec3& direction, float maxDistance,
            float& distance, Vec3& normal) {
    // In the box's own frame the faces are axis-aligned. The rotation keeps lengths, so distances
    // found there hold in the world too.
    Quat inverse = glm::inverse(g.rotation);
    Vec3 o = inverse * (origin - g.center);
    Vec3 d = inverse * direction;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float h = g.halfExtents[i];
        // A ray parallel to this pair of faces would divide by nearly zero; it either stays
        // between them all along or never gets there.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        float near = (-h - o[i]) / d[i];
        float far = (h - o[i]) / d[i];
        float sign = -1.0f;  // entering through the face on the negative side
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        // The box is entered once the ray is between all three pairs of faces, so the latest entry
        // counts and its axis gives the normal. With half extent 1, x = -3 and direction +x: near
        // = 2, far = 4, normal -x.
        if (near > enter) {
            enter = near;
            enterAxis = i;
            enterSign = sign;
        }
        leave = std::min(leave, far);
    }
    // An origin inside (enter < 0) or a box behind the ray is no hit.
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) return false;
    Vec3 local(0.0f);
    local[enterAxis] = enterSign;
    distance = enter;
    normal = g.rotation * local;
    return true;
}

bool RaySphere(const ShapeGeometry& g, const Vec3& origin, const Vec3& direction, float maxDistance,
               float& distance, Vec3& normal) {
    DVec3 o(origin), d(direction), c(g.center);
    double r = g.radius;
    DVec3 offset = o - c;
    if (glm::dot(offset, offset) < r * r) return false;
    double t = EnterSphere(o, d, c, r);
    if (t < 0.0 || t > maxDistance) return false;
    distance = static_cast<float>(t);
    normal = Vector3::Normalize(Vec3(o + d * t - c));
    return true;
}

bool RayCapsule(const ShapeGeometry& g, const Vec3& origin, const Vec3& direction, float maxDistance,
                float& distance, Vec3& normal) {
    DVec3 axis(g.Axis());
    DVec3 a = DVec3(g.center) - axis * double(g.halfSegment);
    DVec3 b = DVec3(g.center) + axis * double(g.halfSegment);
    DVec3 o(origin), d(direction);
    double r = g.radius;
    DVec3 ba = b - a, oa = o - a;
    double baba = glm::dot(ba, ba);
    auto closestOnSegment = [&](const DVec3& p) {
        // A segment of no length would divide by zero; s = 0 then makes the capsule a ball around
        // a.
        double s = baba > 0.0 ? std::clamp(glm::dot(p - a, ba) / baba, 0.0, 1.0) : 0.0;
        return a + ba * s;
    };
    DVec3 fromAxis = o - closestOnSegment(o);
    if (glm::dot(fromAxis, fromAxis) < r * r) return false;

    // The capsule is the union of its side and its two caps; with the origin outside all three, the
    // first entry into any of them is the entry into the capsule.
    double best = std::numeric_limits<double>::infinity();
    double bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    // Coefficients for the infinite cylinder around the axis, multiplied by baba to avoid
    // normalizing ba. For ba = (0,2,0), r = 0.5 and a ray from 3 away on x at mid-height, heading
    // straight in: qa = 4, qb = -12, qc = 35, so t = (12 - 2) / 4 = 2.5. A ray nearly parallel to
    // the axis has qa near zero and is left to the caps.
    double qa = baba - bard * bard;
    if (baba > 0.0 && qa > 1e-12 * baba) {
        double qb = baba * glm::dot(oa, d) - baoa * bard;
        double qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        double discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0) {
            double t = (-qb - std::sqrt(discriminant)) / qa;
            // Position along the axis scaled by baba: strictly between 0 and baba lies between the
            // cap centres. Beyond them the cylinder is not part of the capsule.
            double along = baoa + t * bard;
            if (t >= 0.0 && along > 0.0 && along < baba) best = t;
        }
    }
    for (const DVec3& cap : {a, b}) {
        double t = EnterSphere(o, d, cap, r);
        if (t >= 0.0 && t < best) best = t;
    }
    if (best > maxDistance) return false;
    DVec3 point = o + d * best;
    distance = static_cast<float>(best);
    // Measuring from the nearest segment point gives the right normal on the side and the caps
    // alike.
    normal = Vector3::Normalize(Vec3(point - closestOnSegment(point)));
    return true;
}

}  // namespace

Vec3 ShapeGeometry::Axis() const {
    Vec3 local(0.0f);
    local[axis] = 1.0f;
    return rotation * local;
}

Bounds ShapeGeometry::WorldBounds() const {
    switch (kind) {
        case Kind::Box: {
            // Each world extent sums the absolute shares of the three box axes. A box of half
            // extents 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
            glm::mat3 m = glm::mat3_cast(rotation);
            Vec3 extents(0.0f);
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    extents[row] += std::fabs(m[column][row]) * halfExtents[column];
            return Bounds(center, extents * 2.0f);
        }
        case Kind::Sphere:
            return Bounds(center, Vec3(radius * 2.0f));
        case Kind::Capsule: {
            Vec3 half = glm::abs(Axis() * halfSegment) + Vec3(radius);
            return Bounds(center, half * 2.0f);
        }
    }
    return Bounds(center, Vec3(0.0f));
}

bool ShapeGeometry::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                            Vec3& normal) const {
    switch (kind) {
        case Kind::Box:
            return RayBox(*this, origin, direction, maxDistance, distance, normal);
        case Kind::Sphere:
            return RaySphere(*this, origin, direction, maxDistance, distance, normal);
        case Kind::Capsule:
            return RayCapsule(*this, origin, direction, maxDistance, distance, normal);
    }
    return false;
}

// Compares floats exactly, including dimensions the kind does not use, so two balls with different
// halfExtents count as different.
bool ShapeGeometry::SameShape(const ShapeGeometry& other) const {
    return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
           halfSegment == other.halfSegment && axis == other.axis;
}

}  // namespace engine
