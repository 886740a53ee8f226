#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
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

// Which layers meet: one row of bits per layer, kept symmetric.
struct LayerTable {
    LayerTable() { rows.fill(~0u); }
    bool Meets(int a, int b) const { return (rows[static_cast<unsigned>(a) & 31u] >> (b & 31)) & 1u; }
    std::array<std::uint32_t, 32> rows;
};

// The layer of a collider's or a body's Bullet object, kept in its second user index.
inline int LayerOf(const btCollisionObject& object) {
    return object.getUserIndex2();
}

// Bullet's broadphase filter: its own test of groups and masks (colliders pair only with bodies, see
// ColliderProxy.hpp), then the layer table, so that pairs of layers that do not meet are never made.
class LayerPairCallback : public btOverlapFilterCallback {
public:
    explicit LayerPairCallback(const LayerTable& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return layers_.Meets(LayerOf(*static_cast<const btCollisionObject*>(a->m_clientObject)),
                             LayerOf(*static_cast<const btCollisionObject*>(b->m_clientObject)));
    }

private:
    const LayerTable& layers_;
};

// Bullet's dispatcher, told which broadphase pairs may touch: a body and a collider that counts, is no
// trigger and is not already part of a body's compound; two bodies; never two things of one object,
// nor of layers that do not meet (a pair made before its layers parted).
class PairFilter : public btCollisionDispatcher {
public:
    PairFilter(btCollisionConfiguration* configuration, const LayerTable& layers)
        : btCollisionDispatcher(configuration), layers_(layers) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    const LayerTable& layers_;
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

    // Makes Bullet find the pairs of `proxy` again, as the layer table now has them.
    void Refilter(btCollisionObject& object);
    void RefilterAll();
    void LayerChanged(Object& object);

    Runtime& runtime;
    LayerTable layers;
    LayerPairCallback pairCallback{layers};
    btDefaultCollisionConfiguration configuration;
    PairFilter dispatcher{&configuration, layers};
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
