/*
 * Gives game code free functions for rays, layers and gravity, which pass their arguments on to
 * the physics world of the current Runtime. It holds no state of its own, so a call needs a
 * current Runtime. The accessors of RaycastHit and Collision go through the stored collider each
 * time they are called.
 */
#include "engine/Physics.hpp"

#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Runtime.hpp"

namespace engine {

// The hit keeps only a pointer to the collider, so this is valid only while that collider lives.
Object& RaycastHit::object() const {
    return collider->object();
}
Transform& RaycastHit::transform() const {
    return collider->object().transform();
}
// Looked up on the collider's own object at the time of the call, and null if no Rigidbody is
// there.
Rigidbody* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}

Object& Collision::object() const {
    return collider->object();
}
Transform& Collision::transform() const {
    return collider->object().transform();
}
Rigidbody* Collision::rigidbody() const {
    return collider->attachedRigidbody();
}

namespace Physics {

namespace {
PhysicsWorld& World() {
    return Runtime::Current().physics();
}
}  // namespace

std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                  int layerMask) {
    return World().Raycast(origin, direction, maxDistance, layerMask);
}

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask) {
    auto found = World().Raycast(origin, direction, maxDistance, layerMask);
    // On a miss the caller's hit keeps what it held before.
    if (found) hit = *found;
    return found.has_value();
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   int layerMask) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

bool LayersMeet(int a, int b) {
    return World().LayersMeet(a, b);
}
void SetLayersMeet(int a, int b, bool meet) {
    World().SetLayersMeet(a, b, meet);
}

Vec3 gravity() {
    return World().gravity();
}
void SetGravity(const Vec3& gravity) {
    World().SetGravity(gravity);
}

}  // namespace Physics

}  // namespace engine
