#pragma once
#include <memory>

#include "engine/Bounds.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// A collision volume in its object's local space. It follows the object's transform whenever code moves
// it (a move is a teleport, never swept) and scales with the object's lossy scale. Its layer is the
// object's layer, read at every query, so a layer change takes effect at once.
//
// A collider counts (for ray casts, triggers, contacts, controllers and touches) while it is enabled, its
// object is active in the hierarchy and neither it nor its object nor an ancestor has been asked to be
// destroyed: a destroyed collider stops counting at the Destroy call, not at the end of the frame.
// A collider that stops counting leaves its trigger overlaps and contacts without OnTriggerExit; if it
// counts again while still overlapping, it gets a fresh OnTriggerEnter.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never blocks rays, bodies or controllers.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Local offset of the volume from the object's origin, before scale.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The world box around the volume where the transform is now; an empty box at the origin while the
    // collider does not count.
    Bounds bounds() const;
    bool counts() const;
    // The live Rigidbody on this object (one being destroyed does not count), or null.
    Rigidbody* attachedRigidbody() const;

protected:
    enum class ShapeKind { Box, Sphere, Capsule };
    Collider(Object& owner, ShapeKind kind);
    // Sizes are clamped at 0 with a log line; every change rebuilds the volume at the next query.
    void SetShapeSize(const Vec3& size);
    void SetShapeRadius(float radius);
    void SetShapeHeight(float height);
    void SetShapeDirection(int direction);
    void SetUpright(bool upright) { upright_ = upright; }
    void ShapeChanged();

    Vec3 size_{1, 1, 1};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;

private:
    friend class PhysicsWorld;
    friend struct ColliderProxy;
    ShapeKind kind_;
    bool upright_ = false;  // a character controller's capsule stays vertical whatever the rotation
    bool enabled_ = true;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    std::unique_ptr<ColliderProxy> proxy_;
};

// A box of `size` (local units, default 1 × 1 × 1) around `center`, turned and scaled with the object.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Object& owner) : Collider(owner, ShapeKind::Box) {}
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size) { SetShapeSize(size); }
};

// A ball of `radius` (default 0.5) around `center`; the radius scales with the largest axis of the scale.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(Object& owner) : Collider(owner, ShapeKind::Sphere) {}
    float radius() const { return radius_; }
    void SetRadius(float radius) { SetShapeRadius(radius); }
};

// A capsule of total `height` (caps included, never below twice the radius) along the local axis
// `direction` (0 x, 1 y, 2 z; y by default). The height scales with that axis, the radius with the larger
// of the other two.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(Object& owner) : Collider(owner, ShapeKind::Capsule) {}
    float radius() const { return radius_; }
    void SetRadius(float radius) { SetShapeRadius(radius); }
    float height() const { return height_; }
    void SetHeight(float height) { SetShapeHeight(height); }
    int direction() const { return direction_; }
    // Values other than 0, 1 and 2 are refused with a log line.
    void SetDirection(int direction) { SetShapeDirection(direction); }
};

}  // namespace engine
