#include "engine/CharacterController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Runtime.hpp"
#include "engine/Transform.hpp"
#include "physics/BulletMath.hpp"
#include "physics/ColliderProxy.hpp"
#include "physics/PhysicsWorldImpl.hpp"

namespace engine {

namespace {

// The gap kept between the capsule and what it stops against, so that the next slide along the surface
// starts clear of Bullet's contact tolerance (0.001).
constexpr float kSkin = 0.01f;
constexpr float kMinMove = 1e-5f;
constexpr int kMaxSlides = 4;

struct SweepHit {
    const btCollisionObject* object = nullptr;
    float fraction = 1.0f;
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

// Bullet's cast against one collision object, for the pairs without a closed form.
class CastResult : public btCollisionWorld::ConvexResultCallback {
public:
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // Bullet only offers hits nearer than m_closestHitFraction.
        m_closestHitFraction = result.m_hitFraction;
        hit = {result.m_hitCollisionObject, result.m_hitFraction, FromBullet(result.m_hitNormalLocal),
               FromBullet(result.m_hitPointLocal)};
        return result.m_hitFraction;
    }
    SweepHit hit;
};

// The colliders that may block a Move, gathered from the broadphase once for all its sweeps: those
// near its whole extent that count, are not triggers, are not of the mover's own tree and are of layers
// that meet the mover's.
class NearbyColliders : public btBroadphaseAabbCallback {
public:
    NearbyColliders(const Transform& mover, std::uint32_t meets, std::vector<ColliderProxy*>& found)
        : mover_(mover), meets_(meets), found_(found) {}

    bool process(const btBroadphaseProxy* candidate) override {
        auto* object = static_cast<const btCollisionObject*>(candidate->m_clientObject);
        if (object->getUserIndex() != kColliderTag) return true;
        auto* proxy = static_cast<ColliderProxy*>(object->getUserPointer());
        if (!((meets_ >> LayerOf(*object)) & 1u)) return true;
        const Collider& collider = *proxy->owner;
        if (!collider.isTrigger() && collider.counts() && !collider.object().transform().IsChildOf(mover_))
            found_.push_back(proxy);
        return true;
    }

private:
    const Transform& mover_;
    std::uint32_t meets_;
    std::vector<ColliderProxy*>& found_;
};

// One Move in progress.
class Mover {
public:
    enum class Pass { Up, Side, Down };

    Mover(CharacterController& controller, const std::vector<ColliderProxy*>& nearby,
          const ColliderProxy& self)
        : controller_(&controller),
          nearby_(&nearby),
          shape_(static_cast<const btConvexShape*>(self.shape.get())),
          halfSegment_(self.geometry.halfSegment),
          radius_(self.geometry.radius),
          walkable_(std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f) {
        position = self.geometry.center;
    }

    // Rises by up to `height`; answers how far it went.
    float Rise(float height, bool report) {
        SweepHit hit;
        float reach = 0.0f;
        if (!Sweep(Vector3::Up, height, hit, reach)) {
            position.y += height;
            return height;
        }
        float travel = std::clamp(reach - kSkin, 0.0f, height);
        if (report) Record(hit, position + Vector3::Up * reach, Vector3::Up, travel);
        position.y += travel;
        return travel;
    }

    void Slide(const Vec3& motion, Pass pass) {
        const Vec3 original = Vector3::Normalize(motion);
        Vec3 remaining = motion;
        Vec3 previousNormal(0.0f);
        for (int i = 0; i < kMaxSlides; ++i) {
            float length = Vector3::Magnitude(remaining);
            if (length < kMinMove) return;
            Vec3 direction = remaining / length;
            SweepHit hit;
            float reach = 0.0f;
            if (!Sweep(direction, length, hit, reach)) {
                position += remaining;
                return;
            }
            float travel = std::clamp(reach - kSkin, 0.0f, length);
            Record(hit, position + direction * reach, direction, travel);
            position += direction * travel;

            Vec3 normal = hit.normal;
            bool walkable = normal.y >= walkable_;
            if (pass == Pass::Down && walkable) {
                landed = true;  // stands on it
                return;
            }
            if (pass == Pass::Side && !walkable) lowestBlock = std::min(lowestBlock, hit.point.y);
            if (pass == Pass::Side && !walkable && normal.y > 0.0f) {
                // Too steep to walk: it blocks like a wall and is never climbed.
                Vec3 flat(normal.x, 0.0f, normal.z);
                if (Vector3::Magnitude(flat) > kEpsilon) normal = Vector3::Normalize(flat);
            }
            Vec3 rest = Vector3::ProjectOnPlane(direction * (length - travel), normal);
            if (previousNormal != Vec3(0.0f) && Vector3::Dot(rest, previousNormal) < 0.0f) {
                // In a crease between two surfaces: only along their common line.
                Vec3 crease = Vector3::Normalize(Vector3::Cross(previousNormal, normal));
                rest = crease * Vector3::Dot(rest, crease);
            }
            if (Vector3::Dot(rest, original) <= 0.0f) return;  // never back against the motion
            previousNormal = normal;
            remaining = rest;
        }
    }

    Vec3 position{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;
    // The lowest touch with something the sideways pass cannot walk on.
    float lowestBlock = std::numeric_limits<float>::infinity();
    bool landed = false;  // the downward pass ended on walkable ground

private:
    // Sweeps a skin further than asked, so that ending within the skin of a surface counts as touching
    // it; `reach` is how far along `direction` the touch is.
    bool Sweep(const Vec3& direction, float length, SweepHit& hit, float& reach) {
        float swept = length + kSkin;
        Vec3 motion = direction * swept;
        UprightCapsule capsule{position, halfSegment_, radius_};
        Vec3 half(radius_, halfSegment_ + radius_, radius_);
        btVector3 lo = ToBullet(glm::min(position, position + motion) - half);
        btVector3 hi = ToBullet(glm::max(position, position + motion) + half);
        btTransform from(btQuaternion::getIdentity(), ToBullet(position));
        btTransform to(btQuaternion::getIdentity(), ToBullet(position + motion));
        SweepHit best;
        for (ColliderProxy* proxy : *nearby_) {
            const btBroadphaseProxy* box = proxy->object.getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(lo, hi, box->m_aabbMin, box->m_aabbMax)) continue;
            if (proxy->uprightSweep) {
                SweepContact contact;
                if (SweepUprightCapsule(proxy->geometry, capsule, motion, contact) &&
                    contact.fraction < best.fraction)
                    best = {&proxy->object, contact.fraction, contact.normal, contact.point};
            } else {
                CastResult cast;
                cast.m_closestHitFraction = best.fraction;
                btCollisionWorld::objectQuerySingle(shape_, from, to, &proxy->object,
                                                    proxy->object.getCollisionShape(),
                                                    proxy->object.getWorldTransform(), cast, 0.0f);
                if (cast.hit.object) best = cast.hit;
            }
            if (best.object && best.fraction == 0.0f) break;
        }
        if (!best.object) return false;
        hit = best;
        reach = hit.fraction * swept;
        return true;
    }

    // Which part of the capsule, centred at `center`, the touch at the hit's point is on.
    void Record(const SweepHit& hit, const Vec3& center, const Vec3& direction, float travel) {
        constexpr float kBand = 1e-3f;
        float dy = hit.point.y - center.y;
        if (dy < -halfSegment_ - kBand)
            flags |= CollisionFlags::Below;
        else if (dy > halfSegment_ + kBand)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        auto* collider = const_cast<Collider*>(ColliderProxy::OwnerOf(hit.object));
        for (const ControllerColliderHit& known : hits)
            if (known.collider == collider) return;
        hits.push_back({controller_, collider, hit.point, hit.normal, direction, travel});
    }

    CharacterController* controller_;
    const std::vector<ColliderProxy*>* nearby_;
    const btConvexShape* shape_;
    float halfSegment_;
    float radius_;
    float walkable_;  // the least normal.y of a walkable surface
};

}  // namespace

CharacterController::CharacterController(Object& owner) : Collider(owner, ShapeKind::Capsule) {
    SetUpright(true);
    ShapeChanged();
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!counts()) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log(fmt::format("CharacterController on '{}': a motion that is not finite is ignored",
                        object().name()));
        return CollisionFlags::None;
    }
    PhysicsWorld::Impl& world = WorldOf(*this);
    world.Sync();
    const ColliderProxy& self = ColliderProxy::Of(*this);
    const Vec3 start = self.geometry.center;
    const Vec3 sideways(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    const float step =
        std::clamp(stepOffset, 0.0f, 2.0f * (self.geometry.halfSegment + self.geometry.radius));

    // No pass of either try goes further from the start than all their lengths together.
    std::vector<ColliderProxy*> nearby = std::move(world.sweepCandidates);
    nearby.clear();
    float reach = up + 2.0f * step + Vector3::Magnitude(sideways) + down + 2.0f * kMaxSlides * kSkin;
    Vec3 extent =
        Vec3(self.geometry.radius, self.geometry.halfSegment + self.geometry.radius, self.geometry.radius) +
        Vec3(reach);
    NearbyColliders gather(transform(), world.layers.rows[static_cast<std::size_t>(object().layer())],
                           nearby);
    world.broadphase.aabbTest(ToBullet(start - extent), ToBullet(start + extent), gather);

    auto run = [&](float step) {
        Mover mover(*this, nearby, self);
        float raised = up + step > 0.0f ? mover.Rise(up + step, up > 0.0f) : 0.0f;
        float stepped = std::max(0.0f, raised - up);  // the jump is taken first, the step after it
        mover.Slide(sideways, Mover::Pass::Side);
        if (stepped + down > 0.0f) mover.Slide(Vec3(0.0f, -(stepped + down), 0.0f), Mover::Pass::Down);
        return mover;
    };
    Mover mover = run(0.0f);
    const float feet = start.y - self.geometry.halfSegment - self.geometry.radius;
    if (isGrounded_ && step > 0.0f && mover.lowestBlock <= feet + step) {
        // Blocked low while walking: try again raised by the step, and keep that try when it ends on
        // walkable ground further along.
        Mover climbed = run(step);
        Vec3 heading = Vector3::Normalize(sideways);
        float plainProgress = Vector3::Dot(mover.position - start, heading);
        if (climbed.landed && Vector3::Dot(climbed.position - start, heading) > plainProgress + kMinMove)
            mover = std::move(climbed);
    }

    Vec3 displacement = mover.position - start;
    if (displacement != Vector3::Zero) transform().SetPosition(transform().position() + displacement);
    collisionFlags_ = mover.flags;
    isGrounded_ = Any(mover.flags & CollisionFlags::Below);
    float dt = object().runtime().clock().deltaTime();
    velocity_ = dt > 0.0f ? displacement / dt : Vector3::Zero;

    world.sweepCandidates = std::move(nearby);
    std::vector<ControllerColliderHit> hits = std::move(mover.hits);
    for (const ControllerColliderHit& hit : hits)
        ForEachBehaviour(object(), [&hit](Behaviour& behaviour) { behaviour.OnControllerColliderHit(hit); });
    return collisionFlags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
    float dt = object().runtime().clock().deltaTime();
    if (isGrounded_) fallSpeed_ = 0.0f;
    fallSpeed_ += object().runtime().physics().gravity().y * dt;
    Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return isGrounded_;
}

Object& ControllerColliderHit::object() const {
    return collider->object();
}
Transform& ControllerColliderHit::transform() const {
    return collider->object().transform();
}
Rigidbody* ControllerColliderHit::rigidbody() const {
    return collider->attachedRigidbody();
}

}  // namespace engine
