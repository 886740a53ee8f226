#pragma once
#include "engine/Bounds.hpp"
#include "engine/Math.hpp"

namespace engine {

// A collider's volume placed in the world: what its Bullet shape is built from, its bounds and its exact
// ray test. Bullet's own ray test is an iterative convex cast that lands within about 1e-3 of the surface
// and rounds box corners by the collision margin; a ray against a box, a sphere or a capsule has a closed
// form, exact to float precision and cheaper, so rays use these (Bullet's broadphase picks the candidates).
struct ShapeGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0, 0, 0};  // box
    float radius = 0.0f;        // sphere, capsule
    float halfSegment = 0.0f;   // capsule: from its centre to either cap's centre
    int axis = 1;               // capsule: the local axis it lies along, 0 x, 1 y, 2 z

    // The capsule's axis in the world, unit length.
    Vec3 Axis() const;
    Bounds WorldBounds() const;
    // Where a ray along the unit `direction` enters the volume, within maxDistance. A ray that starts
    // inside misses. The normal faces the ray.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                 Vec3& normal) const;
    // Same kind and dimensions (position and rotation aside).
    bool SameShape(const ShapeGeometry& other) const;
};

}  // namespace engine
