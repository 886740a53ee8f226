/*
 * Forwards a component's physics settings to a Bullet body through a proxy registered with the
 * physics world. Changes of mass, kinematic state and frozen rotation raise dirty flags on that
 * proxy, while velocities go straight to the body. Forces and accelerations add up in the proxy's
 * pending force; impulses and velocity changes take effect at once.
 */
#include "engine/Rigidbody.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Runtime.hpp"
#include "physics/BodyProxy.hpp"
#include "physics/BulletMath.hpp"
#include "physics/PhysicsWorldImpl.hpp"

namespace engine {

namespace {
constexpr float kLightest = 1e-7f;
}  // namespace

Rigidbody::Rigidbody(Object& owner) : Component(owner) {
    PhysicsWorld::Impl& world = WorldOf(*this);
    proxy_ = std::make_unique<BodyProxy>(*this, world.nextId++);
    world.Add(*proxy_);
}

Rigidbody::~Rigidbody() {
    // The proxy leaves the world here because proxy_ is destroyed only after this body has run.
    WorldOf(*this).Remove(*proxy_);
}

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN is caught along with zero and negative masses; AddForce divides by
    // mass_, which therefore must stay positive.
    if (!(mass >= kLightest)) {
        Log(fmt::format("Rigidbody on '{}': mass {} is too small, {} is used", object().name(), mass,
                        kLightest));
        mass = kLightest;
    }
    mass_ = mass;
    proxy_->configDirty = true;
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    proxy_->configDirty = true;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    // Whether the body collides with its one shape directly depends on it.
    proxy_->compoundDirty = true;
    proxy_->configDirty = true;
}

Vec3 Rigidbody::velocity() const {
    return FromBullet(proxy_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    proxy_->body->setLinearVelocity(ToBullet(velocity));
}

Vec3 Rigidbody::angularVelocity() const {
    return FromBullet(proxy_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    proxy_->body->setAngularVelocity(ToBullet(angularVelocity));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            proxy_->pendingForce += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by mass so that bodies of different mass gain the same speed: 3 on a mass of
            // 2 adds 6.
            proxy_->pendingForce += force * mass_;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity; a kinematic body ignores it.
            if (!proxy_->kinematic()) SetVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            if (!proxy_->kinematic()) SetVelocity(velocity() + force);
            break;
    }
}

}  // namespace engine
