#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "engine/Collider.hpp"
#include "physics/ShapeGeometry.hpp"
#include "physics/UprightSweep.hpp"

namespace engine {

struct BodyProxy;

// Tags in btCollisionObject::getUserIndex that tell collider proxies from rigid bodies.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;
// Broadphase groups: colliders pair only with bodies (triggers are found by their own query), bodies
// with everything.
inline constexpr int kColliderGroup = 64;
inline constexpr int kBodyGroup = 128;

// A collider's presence in the Bullet world: a static collision object with the collider's shape at the
// collider's world pose, used by rays, sweeps, triggers and as an obstacle for bodies.
struct ColliderProxy {
    ColliderProxy(Collider& owner, std::uint64_t id);
    ~ColliderProxy();
    static ColliderProxy& Of(const Collider& collider) { return *collider.proxy_; }
    static const Collider* OwnerOf(const btCollisionObject* object);

    // Takes the volume from the collider and its transform now. Answers whether the pose or the shape
    // changed; a changed size makes a new Bullet shape.
    bool Refresh();
    bool shapeReplaced() const { return shapeReplaced_; }

    Collider* owner;
    std::uint64_t id;  // creation order, for deterministic ordering of pairs and ties
    btCollisionObject object;
    std::shared_ptr<btCollisionShape> shape;  // shared with the compound of a body that holds it
    ShapeGeometry geometry;                   // in the world, as of the last Refresh
    bool uprightSweep = false;  // a controller's sweep against it has a closed form (UprightSweep.hpp)
    Vec3 localOffset{0, 0, 0};  // the volume's centre from the object's origin in the object's frame, scaled
    BodyProxy* body = nullptr;  // the body whose compound holds this shape

    // The volume where the collider and its transform are now.
    ShapeGeometry Place() const;

private:
    bool shapeReplaced_ = false;
    bool warnedNotFinite_ = false;
};

}  // namespace engine
