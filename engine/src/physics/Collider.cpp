/*
 * Keeps the settings of a collider and tells the physics world when they change, while its
 * ColliderProxy stands for it in Bullet. A setter stores the value and calls ColliderChanged,
 * which queues the object's transform; the proxy takes the new shape at the next sync. True as the
 * second argument says that the collider's part in collisions changed, not just its shape.
 */
#include "engine/Collider.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Runtime.hpp"
#include "physics/ColliderProxy.hpp"
#include "physics/PhysicsWorldImpl.hpp"

namespace engine {

namespace {

// NaN fails the comparison too and becomes 0, so only numbers from 0 up are stored.
float NotNegative(const Object& object, const char* what, float value) {
    if (value >= 0.0f) return value;
    Log(fmt::format("Collider on '{}': {} {} is negative, 0 is used", object.name(), what, value));
    return 0.0f;
}
}  // namespace

Collider::Collider(Object& owner, ShapeKind kind) : Component(owner), kind_(kind) {
    PhysicsWorld::Impl& world = WorldOf(*this);
    // proxy_ has to be set before Add, which reaches it again through the collider.
    proxy_ = std::make_unique<ColliderProxy>(*this, world.nextId++);
    world.Add(*proxy_);
}

Collider::~Collider() {
    WorldOf(*this).Remove(*proxy_);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    WorldOf(*this).ColliderChanged(*this, true);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    WorldOf(*this).ColliderChanged(*this, true);
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetShapeSize(const Vec3& size) {
    const Object& o = object();
    size_ = {NotNegative(o, "size x", size.x), NotNegative(o, "size y", size.y),
             NotNegative(o, "size z", size.z)};
    ShapeChanged();
}

void Collider::SetShapeRadius(float radius) {
    radius_ = NotNegative(object(), "radius", radius);
    ShapeChanged();
}

void Collider::SetShapeHeight(float height) {
    height_ = NotNegative(object(), "height", height);
    ShapeChanged();
}

void Collider::SetShapeDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log(fmt::format("Collider on '{}': direction {} is not 0, 1 or 2; it stays {}", object().name(),
                        direction, direction_));
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    WorldOf(*this).ColliderChanged(*this, false);
}

// A collider takes part only if it is enabled, its object is active, and neither it, its object
// nor an ancestor is marked for destruction.
bool Collider::counts() const {
    if (!enabled_ || destroyRequested() || !object().activeInHierarchy()) return false;
    for (const Transform* t = &object().transform(); t; t = t->parent())
        if (t->object().destroyRequested()) return false;
    return true;
}

Bounds Collider::bounds() const {
    if (!counts()) return Bounds();
    // Placed afresh, so a transform moved since the last sync is already included.
    return proxy_->Place().WorldBounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const auto& component : object().components())
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            rigidbody && !rigidbody->destroyRequested())
            return rigidbody;
    return nullptr;
}

}  // namespace engine
