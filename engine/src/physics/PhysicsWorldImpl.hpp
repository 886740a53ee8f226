#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Runtime.hpp"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;
struct BodyProxy;
struct ColliderProxy;

// Bullet's dispatcher, told which broadphase pairs may touch: a body and a collider that counts, is no
// trigger and is not already part of a body's compound; two bodies; never two things of one object.
class PairFilter : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Two colliders' ids, lower first: the key that orders pair events the same way on every run.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PhysicsWorld::Impl {
    explicit Impl(Runtime& runtime);
    ~Impl();

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    void Add(BodyProxy& proxy);
    void Remove(BodyProxy& proxy);
    // The collider's values changed: it is refreshed (and its body's compound rebuilt) before the next use.
    void ColliderChanged(Collider& collider, bool membershipChanged);
    void Queue(Transform& transform);

    // Brings every collider and body whose transform moved up to date.
    void Sync();
    void Step();

    struct Hit {
        ColliderProxy* proxy;
        float distance;
        Vec3 normal;
    };
    // Rays along a unit direction; with `nearestOnly` at most one hit comes back.
    std::vector<Hit> CastRay(const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                             std::uint32_t layerMask, bool includeTriggers, bool nearestOnly);
    RaycastHit MakeHit(const Vec3& origin, const Vec3& unitDirection, const Hit& hit) const;

    Collider* TouchedCollider(const Vec2& screenPoint);

    Runtime& runtime;
    btDefaultCollisionConfiguration configuration;
    PairFilter dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    double owed = 0.0;  // game time not yet stepped
    std::uint64_t steps = 0;
    std::uint64_t nextId = 1;
    std::vector<ColliderProxy*> colliders;
    std::vector<BodyProxy*> bodies;
    std::vector<Handle<Transform>> moved;
    std::vector<ColliderProxy*> sweepCandidates;  // lent to one Move at a time, for its capacity

    struct Pair {
        ColliderProxy* first;  // the lower id
        ColliderProxy* second;
    };
    std::map<PairKey, Pair> overlaps;  // trigger pairs as of the last step
    // Touching pairs with a body as of the last step, ordered by key; a vector, as it is rebuilt each step.
    std::vector<std::pair<PairKey, Pair>> contacts;
    std::map<int, Handle<Collider>> pressed;  // finger id → collider where its touch began

private:
    // One collider or body fewer on the object.
    static void Uncount(Object& object);
    // Only a collider that can stop a body takes part in broadphase pairs: one that is on, no trigger
    // (triggers are found by their own query) and not held by a body in the world (which meets the
    // others for it). The others stay in the tree for rays and trigger queries.
    void UpdatePairing(ColliderProxy& proxy);
    void SetPairing(ColliderProxy& proxy, bool pairs);
    // After the body entered or left the world.
    void SetChildrenPairing(BodyProxy& body);
    void SyncSubtree(Transform& transform);
    void Refresh(ColliderProxy& proxy);
    void PrepareBodies();
    void UpdateTriggers();
    void UpdateContacts();
};

// The physics world of a component's runtime.
inline PhysicsWorld::Impl& WorldOf(const Component& component) {
    return component.object().runtime().physics().impl();
}

// Calls `call` for each behaviour of `object` while the object is active in the hierarchy, enabled or not,
// skipping those asked to be destroyed; behaviours added meanwhile wait for the next event.
template <class Call>
void ForEachBehaviour(Object& object, Call call) {
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        if (!object.activeInHierarchy() || object.destroyRequested()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (behaviour && !behaviour->destroyRequested()) call(*behaviour);
    }
}

}  // namespace engine
