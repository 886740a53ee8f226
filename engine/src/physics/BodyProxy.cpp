/*
 * Keeps a Bullet rigid body in step with a Rigidbody component and its object's Transform.
 * RebuildCompound gathers the collider shapes and marks the configuration dirty, so that Configure
 * follows it with mass and flags that fit. Teleport carries the transform into Bullet and
 * WriteBack carries the simulated pose out again. Both record the pose in position and rotation,
 * against which TransformMoved detects a move made from elsewhere.
 */
#include "physics/BodyProxy.hpp"

#include <algorithm>

#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "physics/BulletMath.hpp"
#include "physics/ColliderProxy.hpp"

namespace engine {

BodyProxy::BodyProxy(Rigidbody& owner, std::uint64_t id)
    : owner(&owner), id(id), compound(std::make_unique<btCompoundShape>(false)) {
    btRigidBody::btRigidBodyConstructionInfo info(owner.mass_, nullptr, compound.get(), btVector3(0, 0, 0));
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kBodyTag);
    body->setUserPointer(this);
    // Bullet must not put the body to sleep.
    body->setActivationState(DISABLE_DEACTIVATION);
    const Transform& t = owner.object().transform();
    position = t.position();
    rotation = t.rotation();
    btTransform pose = ToBullet(position, rotation);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
}

BodyProxy::~BodyProxy() {
    for (ColliderProxy* child : children)
        if (child->body == this) child->body = nullptr;
}

BodyProxy* BodyProxy::From(const btCollisionObject* object) {
    // The tag has to be checked before the cast, as other collision objects keep pointers of other
    // types there, such as a ColliderProxy.
    if (!object || object->getUserIndex() != kBodyTag) return nullptr;
    return static_cast<BodyProxy*>(object->getUserPointer());
}

bool BodyProxy::kinematic() const {
    return owner->isKinematic_ || controllerOwned;
}

void BodyProxy::RebuildCompound() {
    for (ColliderProxy* child : children)
        if (child->body == this) child->body = nullptr;
    children.clear();
    auto fresh = std::make_unique<btCompoundShape>(false);
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    controllerOwned = false;
    for (const auto& component : owner->object().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->destroyRequested()) continue;
        if (dynamic_cast<CharacterController*>(collider)) {
            // The controller's own capsule stays out of the compound; its presence only makes the
            // body kinematic.
            controllerOwned = true;
            continue;
        }
        if (!collider->enabled() || collider->isTrigger()) continue;
        ColliderProxy& proxy = ColliderProxy::Of(*collider);
        if (!proxy.shape) continue;
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBullet(proxy.localOffset));
        fresh->addChildShape(local, proxy.shape.get());
        children.push_back(&proxy);
        shapes.push_back(proxy.shape);
        proxy.body = this;
    }
    direct = children.size() == 1 && owner->freezeRotation_;
    shapeOffset = direct ? children[0]->localOffset : Vec3(0.0f);
    // The body gets its new shape before the old compound is destroyed by the next line, and the
    // old child shapes are released only after that, since Bullet holds them all by raw pointer.
    body->setCollisionShape(direct ? children[0]->shape.get() : fresh.get());
    compound = std::move(fresh);
    childShapes = std::move(shapes);
    compoundDirty = false;
    // Inertia depends on the shapes, and the kinematic flag on controllerOwned, which was just
    // recomputed.
    configDirty = true;
}

void BodyProxy::Configure() {
    const Rigidbody& rb = *owner;
    if (kinematic()) {
        // Bullet takes a mass of zero as immovable, so contacts and forces do not push the body.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to take an inertia from; such a body cannot turn.
        if (compound->getNumChildShapes() > 0) compound->calculateLocalInertia(rb.mass_, inertia);
        body->setMassProps(rb.mass_, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body->updateInertiaTensor();
    body->setAngularFactor(rb.freezeRotation_ ? 0.0f : 1.0f);
    // The angular factor only blocks new turning; spin the body already has must be cleared.
    if (rb.freezeRotation_) body->setAngularVelocity(btVector3(0, 0, 0));
    configDirty = false;
}

bool BodyProxy::TransformMoved() const {
    const Transform& t = owner->object().transform();
    return t.position() != position || t.rotation() != rotation;
}

btTransform BodyProxy::BulletPose(const Vec3& p, const Quat& q) const {
    // With the origin at (0, 0, 0), no rotation and an offset of (0, 1, 0), a direct body is posed
    // at (0, 1, 0). WriteBack takes the offset off again.
    return ToBullet(direct ? p + q * shapeOffset : p, q);
}

void BodyProxy::Teleport() {
    const Transform& t = owner->object().transform();
    position = t.position();
    rotation = t.rotation();
    btTransform pose = BulletPose(position, rotation);
    body->setWorldTransform(pose);
    // A kinematic body in the world keeps its previous pose as the start of the step, so that Bullet
    // gives it the velocity with which it pushes what it meets.
    if (!kinematic() || !inWorld) body->setInterpolationWorldTransform(pose);
}

void BodyProxy::WriteBack() {
    const btTransform& pose = body->getWorldTransform();
    Quat q = FromBullet(pose.getRotation());
    Vec3 p = FromBullet(pose.getOrigin());
    // Taking the offset off again need not give back the same float: a body that has not moved keeps
    // its position exactly.
    // A direct body cannot turn: its offset lies along the rotation it was given.
    if (direct)
        p = p == FromBullet(BulletPose(position, rotation).getOrigin()) ? position
                                                                        : p - rotation * shapeOffset;
    Transform& t = owner->object().transform();
    if (p != position) t.SetPosition(p);
    // Under a rotation lock the transform keeps its own rotation, free of rounding from the trip
    // through Bullet.
    if (!owner->freezeRotation_ && q != rotation) t.SetRotation(q);
    // Read back rather than copied from p and q, so that a transform that stores them slightly
    // differently does not look moved to TransformMoved.
    position = t.position();
    rotation = t.rotation();
}

}  // namespace engine
