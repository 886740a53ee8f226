#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Rigidbody.hpp"

namespace engine {

struct ColliderProxy;

// A Rigidbody's presence in the Bullet world: a btRigidBody whose compound shape holds the shapes of the
// object's own non-trigger colliders, posed at the object's origin. A body of one collider that cannot
// turn (an enemy, say) collides with that collider's shape itself, posed at the shape's centre: Bullet's
// compound handling costs more than the rest of such a contact, and a crowd is made of them. Bullet then
// meets it a step earlier, with a contact at a small distance that lands it rather than lets it sink in.
// The compound still gives the body its inertia.
struct BodyProxy {
    BodyProxy(Rigidbody& owner, std::uint64_t id);
    ~BodyProxy();
    static BodyProxy& Of(const Rigidbody& rigidbody) { return *rigidbody.proxy_; }
    static BodyProxy* From(const btCollisionObject* object);

    // Gathers the object's colliders into a fresh compound; the body must be out of the world.
    void RebuildCompound();
    // Mass, inertia, kinematic flag and rotation lock from the component; the body must be out of the world.
    void Configure();
    bool kinematic() const;
    // Whether the transform differs from the pose last given to or taken from the body.
    bool TransformMoved() const;
    // Moves the body to its transform now, keeping its velocity.
    void Teleport();
    // Writes a dynamic body's pose back to its transform.
    void WriteBack();
    // Bullet's pose of the body for the object's origin at `p`, turned by `q`.
    btTransform BulletPose(const Vec3& p, const Quat& q) const;

    Rigidbody* owner;
    std::uint64_t id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;                        // in compound child order
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;  // kept alive while the compound uses them
    bool direct = false;        // the body collides with the one child's shape, not the compound
    Vec3 shapeOffset{0, 0, 0};  // where that shape's centre lies from the origin, in the object's frame
    bool compoundDirty = true;
    bool configDirty = true;
    bool inWorld = false;
    bool controllerOwned = false;  // the object has a character controller: the body acts as kinematic
    Vec3 pendingForce{0, 0, 0};    // newtons for the next step
    Vec3 position{0, 0, 0};        // the pose last given to or taken from the body
    Quat rotation{1, 0, 0, 0};
    Vec3 stepStartVelocity{0, 0, 0};
};

}  // namespace engine
