#include "engine/CharacterController.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The nearest collider a sweep of the capsule meets: counts, not a trigger, not of the mover's own tree.
class SweepQuery : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepQuery(const Transform& mover) : mover_(mover) {}

    bool needsCollision(btBroadphaseProxy* candidate) const override {
        const Collider* collider =
            ColliderProxy::OwnerOf(static_cast<const btCollisionObject*>(candidate->m_clientObject));
        if (!collider || collider->isTrigger() || !collider->counts()) return false;
        return !collider->object().transform().IsChildOf(mover_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // Bullet only offers hits nearer than m_closestHitFraction.
        m_closestHitFraction = result.m_hitFraction;
        hit = {result.m_hitCollisionObject, result.m_hitFraction, FromBullet(result.m_hitNormalLocal),
               FromBullet(result.m_hitPointLocal)};
        return result.m_hitFraction;
    }

    SweepHit hit;

private:
    const Transform& mover_;
};

// One Move in progress.
class Mover {
public:
    enum class Pass { Up, Side, Down };

    Mover(CharacterController& controller, PhysicsWorld::Impl& world, const ColliderProxy& self)
        : controller_(&controller),
          world_(&world),
          shape_(static_cast<const btConvexShape*>(self.shape.get())),
          halfSegment_(self.geometry.halfSegment),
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
            if (pass == Pass::Side && !walkable) blocked = true;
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
    bool blocked = false;  // the sideways pass met something it cannot walk on
    bool landed = false;   // the downward pass ended on walkable ground

private:
    // Sweeps a skin further than asked, so that ending within the skin of a surface counts as touching
    // it; `reach` is how far along `direction` the touch is.
    bool Sweep(const Vec3& direction, float length, SweepHit& hit, float& reach) {
        SweepQuery query(controller_->object().transform());
        float swept = length + kSkin;
        btTransform from(btQuaternion::getIdentity(), ToBullet(position));
        btTransform to(btQuaternion::getIdentity(), ToBullet(position + direction * swept));
        world_->world.convexSweepTest(shape_, from, to, query);
        if (!query.hit.object) return false;
        hit = query.hit;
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
    PhysicsWorld::Impl* world_;
    const btConvexShape* shape_;
    float halfSegment_;
    float walkable_;  // the least normal.y of a walkable surface
};

}  // namespace

CharacterController::CharacterController(Object& owner) : Collider(owner, ShapeKind::Capsule) {
    SetUpright(true);
    ShapeChanged();
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!counts()) return CollisionFlags::None;
    PhysicsWorld::Impl& world = object().runtime().physics().impl();
    world.Sync();
    const ColliderProxy& self = ColliderProxy::Of(*this);
    const Vec3 start = self.geometry.center;
    const Vec3 sideways(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    auto run = [&](float step) {
        Mover mover(*this, world, self);
        float raised = up + step > 0.0f ? mover.Rise(up + step, up > 0.0f) : 0.0f;
        float stepped = std::max(0.0f, raised - up);  // the jump is taken first, the step after it
        mover.Slide(sideways, Mover::Pass::Side);
        if (stepped + down > 0.0f) mover.Slide(Vec3(0.0f, -(stepped + down), 0.0f), Mover::Pass::Down);
        return mover;
    };
    Mover mover = run(0.0f);
    float step = std::clamp(stepOffset, 0.0f, 2.0f * (self.geometry.halfSegment + self.geometry.radius));
    if (mover.blocked && isGrounded_ && step > 0.0f) {
        // Blocked while walking: try again raised by the step, and keep that try when it ends on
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
