#pragma once
#include "engine/Math.hpp"
#include "physics/ShapeGeometry.hpp"

namespace engine {

// The first touch of an upright capsule swept along a straight line, in closed form for the volumes that
// have one. Bullet's convex cast (GJK with conservative advancement) costs one to two microseconds per
// pair; a controller meets the floor and its neighbours in every sweep, so the common pairs are solved
// exactly here and the rest is left to Bullet.
//
// The capsule against a volume is its centre against the volume grown by the capsule: a sphere or a
// vertical capsule grows into a longer vertical capsule, a box whose y axis is vertical into a rounded box.
struct UprightCapsule {
    Vec3 center{0, 0, 0};
    float halfSegment = 0.0f;  // from the centre to either cap's centre
    float radius = 0.0f;
};

struct SweepContact {
    float fraction = 1.0f;  // of the motion, where the touch happens
    Vec3 normal{0, 0, 0};   // away from the volume
    Vec3 point{0, 0, 0};    // where capsule and volume touch
};

// A sphere, a capsule along the world's vertical, or a box whose local y is the world's vertical.
bool HasUprightSweep(const ShapeGeometry& target);

// As Bullet's cast answers: a capsule that starts within 0.001 of the volume touches it at once when it
// moves toward it and never when it moves away; otherwise the touch within the motion, if any.
bool SweepUprightCapsule(const ShapeGeometry& target, const UprightCapsule& capsule, const Vec3& motion,
                         SweepContact& contact);

}  // namespace engine
