/*
 * Turns a collider's settings and its transform into a volume in the world and keeps a static
 * Bullet object at that place. Refresh calls Place, compares the result with the stored geometry
 * and touches Bullet only where something changed: a new size makes a new shape, a new pose only
 * moves the object. After a true answer the caller has to update the object's box in the
 * broadphase.
 */
#include "physics/ColliderProxy.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "physics/BulletMath.hpp"

namespace engine {

namespace {
// Bullet shapes of zero size misbehave; nothing in a scene is this small.
constexpr float kSmallest = 1e-4f;
constexpr float kBoxMargin = 0.04f;

bool Finite(const ShapeGeometry& g) {
    const float values[] = {g.center.x,      g.center.y,      g.center.z,   g.rotation.x,
                            g.rotation.y,    g.rotation.z,    g.rotation.w, g.halfExtents.x,
                            g.halfExtents.y, g.halfExtents.z, g.radius,     g.halfSegment};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

std::shared_ptr<btCollisionShape> MakeShape(const ShapeGeometry& g) {
    switch (g.kind) {
        // Half extents below kSmallest are raised to it, and the margin is at most half of the
        // thinnest one: 0.02 gives min(0.04, 0.01) = 0.01.
        case ShapeGeometry::Kind::Box: {
            Vec3 half = glm::max(g.halfExtents, Vec3(kSmallest));
            auto box = std::make_shared<btBoxShape>(btVector3(half.x, half.y, half.z));
            // The margin lies inside the box; keep it from eating a thin one.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeGeometry::Kind::Sphere:
            return std::make_shared<btSphereShape>(std::max(g.radius, kSmallest));
        case ShapeGeometry::Kind::Capsule: {
            float radius = std::max(g.radius, kSmallest);
            // Bullet takes the distance between the centres of the two caps, not the full height;
            // 0 leaves a sphere.
            float segment = 2.0f * g.halfSegment;
            if (g.axis == 0) return std::make_shared<btCapsuleShapeX>(radius, segment);
            if (g.axis == 2) return std::make_shared<btCapsuleShapeZ>(radius, segment);
            return std::make_shared<btCapsuleShape>(radius, segment);
        }
    }
    return nullptr;
}
}  // namespace

ColliderProxy::ColliderProxy(Collider& owner, std::uint64_t id) : owner(&owner), id(id) {
    object.setUserIndex(kColliderTag);
    object.setUserPointer(this);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Static: the world never refreshes its box on its own; Refresh callers do when it moves.
    object.setActivationState(ISLAND_SLEEPING);
}

ColliderProxy::~ColliderProxy() = default;

const Collider* ColliderProxy::OwnerOf(const btCollisionObject* object) {
    // The pointer may be cast only under this tag, since bodies live in the same world.
    if (!object || object->getUserIndex() != kColliderTag) return nullptr;
    return static_cast<const ColliderProxy*>(object->getUserPointer())->owner;
}

ShapeGeometry ColliderProxy::Place() const {
    const Collider& c = *owner;
    const Transform& t = c.object().transform();
    // A mirrored object has a negative scale, which would turn sizes negative.
    Vec3 scale = glm::abs(t.lossyScale());
    ShapeGeometry g;
    g.center = t.TransformPoint(c.center_);
    g.rotation = c.upright_ ? Quaternion::Identity : t.rotation();
    switch (c.kind_) {
        case Collider::ShapeKind::Box:
            g.kind = ShapeGeometry::Kind::Box;
            g.halfExtents = c.size_ * scale * 0.5f;
            break;
        case Collider::ShapeKind::Sphere:
            g.kind = ShapeGeometry::Kind::Sphere;
            g.radius = c.radius_ * std::max({scale.x, scale.y, scale.z});
            break;
        case Collider::ShapeKind::Capsule: {
            g.kind = ShapeGeometry::Kind::Capsule;
            g.axis = c.upright_ ? 1 : c.direction_;
            // The two axes across the capsule: for axis 1 they are 2 and 0, and the larger scale
            // of the two widens the radius.
            int across1 = (g.axis + 1) % 3, across2 = (g.axis + 2) % 3;
            g.radius = c.radius_ * std::max(scale[across1], scale[across2]);
            // A capsule is at least as high as its caps. Height 1 and radius 0.6 at scale 1 give
            // max(0.5, 0.6) = 0.6, so no segment is left.
            float halfHeight = std::max(0.5f * c.height_ * scale[g.axis], g.radius);
            g.halfSegment = halfHeight - g.radius;
            break;
        }
    }
    return g;
}

bool ColliderProxy::Refresh() {
    shapeReplaced_ = false;
    ShapeGeometry placed = Place();
    if (!Finite(placed)) {
        // A broken transform must not reach Bullet's tree; the collider keeps its last place.
        if (!warnedNotFinite_)
            Log(fmt::format("Collider on '{}': its transform is not finite; it stays where it was",
                            owner->object().name()));
        warnedNotFinite_ = true;
        // The first call has to end with a shape even so, as Add puts the object into the world
        // right after it. The place falls back to the origin, and the sizes to 0 if they are
        // broken too.
        if (shape) return false;
        placed.center = Vec3(0.0f);
        placed.rotation = Quaternion::Identity;
        if (!Finite(placed)) placed.halfExtents = Vec3(0.0f), placed.radius = placed.halfSegment = 0.0f;
    }
    bool sameShape = shape && placed.SameShape(geometry);
    // Compared exactly, so a transform set to the values it had costs no work in Bullet.
    bool samePose = placed.center == geometry.center && placed.rotation == geometry.rotation;
    if (sameShape && samePose) return false;
    geometry = placed;
    uprightSweep = HasUprightSweep(geometry);
    const Transform& t = owner->object().transform();
    localOffset = t.lossyScale() * owner->center_;
    if (!sameShape) {
        shape = MakeShape(geometry);
        object.setCollisionShape(shape.get());
        shapeReplaced_ = true;
    }
    object.setWorldTransform(ToBullet(geometry.center, geometry.rotation));
    return true;
}

}  // namespace engine
