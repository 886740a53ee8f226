/*
 * Runs the physics of a scene on Bullet in fixed steps and answers rays and touches. Colliders and
 * bodies register through Add and Remove; moved transforms queue up until Sync carries them into
 * Bullet, which has to happen before a step or a ray reads positions. A step syncs, prepares the
 * bodies, lets Bullet simulate, writes poses back and syncs again, then compares trigger overlaps
 * and contacts with those of the step before to call the behaviours. The layer table filters body
 * and trigger pairs, while rays use a mask of their own.
 */
#include "engine/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Runtime.hpp"
#include "engine/Transform.hpp"
#include "physics/BodyProxy.hpp"
#include "physics/BulletMath.hpp"
#include "physics/ColliderProxy.hpp"
#include "physics/PhysicsWorldImpl.hpp"

namespace engine {

namespace {

constexpr double kStep = Clock::kFixedDeltaTime;
// Frame times are floats; a sum a hair short of a whole step still owes it.
constexpr double kStepTolerance = 1e-6;
// A body touches what lies within this distance of it.
constexpr float kContactOffset = 0.01f;

// Puts the lower creation id first, so both orders of a pair give one key: ids 7 and 3 become {3,
// 7} either way. The lists of two steps can then be compared key by key.
PairKey KeyOf(const ColliderProxy& a, const ColliderProxy& b) {
    return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id};
}

// Follows the rule of KeyOf, so first and second of a stored pair match the two ids of its key.
PhysicsWorld::Impl::Pair Ordered(ColliderProxy* a, ColliderProxy* b) {
    if (b->id < a->id) std::swap(a, b);
    return {a, b};
}

// An object goes when an ancestor is destroyed, so the walk climbs to the root.
bool Doomed(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->object().destroyRequested()) return true;
    return false;
}

// The last entry fills the hole, so nothing is shifted but the order of the list changes. A proxy
// that is not listed is ignored.
template <class Proxy>
void SwapRemove(std::vector<Proxy*>& list, Proxy& proxy) {
    auto it = std::find(list.begin(), list.end(), &proxy);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// Collects the colliders a ray meets among the broadphase's candidates, testing each volume exactly.
class RayCollector : public btBroadphaseRayCallback {
public:
    RayCollector(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                 bool includeTriggers, bool nearestOnly)
        : origin_(origin),
          direction_(direction),
          maxDistance_(maxDistance),
          layerMask_(layerMask),
          includeTriggers_(includeTriggers),
          nearestOnly_(nearestOnly) {
        // Bullet's tree walk tests boxes with these inverses and signs. A zero component gets a
        // huge inverse instead of a division by zero: direction (0, -1, 0) has the y inverse -1
        // with sign 1 and the x inverse BT_LARGE_FLOAT with sign 0.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }

    // Takes one candidate whose box may lie on the ray. Every path returns true, so the walk goes
    // on and a nearer collider can still replace the hit.
    bool process(const btBroadphaseProxy* candidate) override {
        auto* object = static_cast<const btCollisionObject*>(candidate->m_clientObject);
        // The user pointer is a ColliderProxy only under this tag. Bodies are passed over, as
        // their colliders have objects of their own.
        if (object->getUserIndex() != kColliderTag) return true;
        auto* proxy = static_cast<ColliderProxy*>(object->getUserPointer());
        const Collider& collider = *proxy->owner;
        if (!((layerMask_ >> collider.object().layer()) & 1u)) return true;
        if (collider.isTrigger() && !includeTriggers_) return true;
        // Once a nearest hit is kept, its distance is the new limit: after a hit at 4 on a ray of
        // 10, the next volume is tested up to 4.
        float limit = nearestOnly_ && !hits.empty() ? hits.front().distance : maxDistance_;
        float distance = 0.0f;
        Vec3 normal;
        if (!proxy->geometry.Raycast(origin_, direction_, limit, distance, normal)) return true;
        // counts() climbs the parents, so it is asked only of colliders that the ray really meets.
        if (!collider.counts()) return true;
        PhysicsWorld::Impl::Hit hit{proxy, distance, normal};
        // The full list takes each hit and is sorted in CastRay. In nearest mode there is one
        // slot, which goes to the smaller distance and at equal distance to the lower id, as in
        // that sort.
        if (!nearestOnly_) {
            hits.push_back(hit);
        } else if (hits.empty()) {
            hits.push_back(hit);
        } else if (distance < hits.front().distance ||
                   (distance == hits.front().distance && proxy->id < hits.front().proxy->id)) {
            hits.front() = hit;
        }
        return true;
    }

    std::vector<PhysicsWorld::Impl::Hit> hits;

private:
    Vec3 origin_, direction_;
    float maxDistance_;
    std::uint32_t layerMask_;
    bool includeTriggers_, nearestOnly_;
};

// Every collider that counts and penetrates one trigger, on other objects of layers that meet its own.
class TriggerQuery : public btCollisionWorld::ContactResultCallback {
public:
    TriggerQuery(ColliderProxy& trigger, std::map<PairKey, PhysicsWorld::Impl::Pair>& found,
                 const LayerTable& layers)
        : trigger_(trigger), found_(found), layers_(layers) {}

    // Replaces Bullet's test of groups and masks, since a collider's own mask names only bodies
    // and would hide it from a trigger. Bodies are refused, as OwnerOf gives null for them; their
    // colliders are found through their own objects.
    bool needsCollision(btBroadphaseProxy* candidate) const override {
        auto* object = static_cast<const btCollisionObject*>(candidate->m_clientObject);
        const Collider* other = ColliderProxy::OwnerOf(object);
        if (!other || other == trigger_.owner || &other->object() == &trigger_.owner->object()) return false;
        return layers_.Meets(LayerOf(trigger_.object), LayerOf(*object)) && other->counts();
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Points with a gap, or touching at exactly 0, do not count as being inside.
        if (point.getDistance() >= 0.0f) return 0.0f;
        const btCollisionObject* other =
            a->getCollisionObject() == &trigger_.object ? b->getCollisionObject() : a->getCollisionObject();
        // Needs no tag test, because needsCollision lets only collider objects through.
        auto* proxy = static_cast<ColliderProxy*>(other->getUserPointer());
        // Further points of one pair, and two triggers that find each other, write the same key,
        // so the pair is kept once.
        found_[KeyOf(trigger_, *proxy)] = Ordered(&trigger_, proxy);
        return 0.0f;
    }

private:
    ColliderProxy& trigger_;
    std::map<PairKey, PhysicsWorld::Impl::Pair>& found_;
    const LayerTable& layers_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pair filter

bool PairFilter::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // PrepareBodies asks this again about manifolds made earlier, so a changed answer also ends
    // contacts that exist already.
    if (!layers_.Meets(LayerOf(*a), LayerOf(*b))) return false;
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    BodyProxy* bodyA = BodyProxy::From(a);
    BodyProxy* bodyB = BodyProxy::From(b);
    if (bodyA && bodyB) {
        // Neither of two kinematic bodies would give way to a contact.
        if (bodyA->kinematic() && bodyB->kinematic()) return false;
        return &bodyA->owner->object() != &bodyB->owner->object();
    }
    // At most one side is a body from here on. Without one there is nothing to push, and a
    // kinematic body is not pushed by a collider.
    BodyProxy* body = bodyA ? bodyA : bodyB;
    if (!body || body->kinematic()) return false;
    const Collider* collider = ColliderProxy::OwnerOf(bodyA ? b : a);
    if (!collider || collider->isTrigger() || !collider->counts()) return false;
    // A collider in a body's compound meets others through that body.
    const ColliderProxy& proxy = ColliderProxy::Of(*collider);
    if (proxy.body && proxy.body->inWorld) return false;
    return &collider->object() != &body->owner->object();
}

// ---------------------------------------------------------------------------------------------
// Registration

PhysicsWorld::Impl::Impl(Runtime& runtime) : runtime(runtime) {
    world.setGravity(ToBullet(gravity));
    // Colliders are static to Bullet; their boxes are refreshed here when their transforms move.
    world.setForceUpdateAllAabbs(false);
    // Pairs are found once per step rather than at every move of a collider.
    broadphase.m_deferedcollide = true;
    // The callback is asked while the broadphase forms pairs, before the dispatcher's filter sees
    // them.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairCallback);
}

PhysicsWorld::Impl::~Impl() = default;

// Runs while the collider is still in its base constructor. Refresh has to come first, since
// Bullet takes the object's box from its shape on adding it.
void PhysicsWorld::Impl::Add(ColliderProxy& proxy) {
    proxy.Refresh();
    proxy.object.setUserIndex2(proxy.owner->object().layer());
    world.addCollisionObject(&proxy.object, kColliderGroup, kBodyGroup);
    colliders.push_back(&proxy);
    Transform& t = proxy.owner->object().transform();
    t.colliders_.push_back(proxy.owner);
    // Raised before ColliderChanged, because Queue ignores a transform with no physics at or below
    // it.
    t.ChangePhysicsBelow(1);
    // The derived collider sets its own values after this; refresh it once it is whole.
    ColliderChanged(*proxy.owner, true);
}

// Runs while the proxy is still alive. Overlaps and contacts that name it are erased, since they
// hold plain pointers; a removed collider therefore brings no exit call.
void PhysicsWorld::Impl::Remove(ColliderProxy& proxy) {
    if (BodyProxy* body = proxy.body) {
        std::erase(body->children, &proxy);
        body->compoundDirty = true;
        proxy.body = nullptr;
    }
    world.removeCollisionObject(&proxy.object);
    SwapRemove(colliders, proxy);
    std::erase(proxy.owner->object().transform().colliders_, proxy.owner);
    Uncount(proxy.owner->object());
    auto involves = [&proxy](const auto& entry) {
        return entry.second.first == &proxy || entry.second.second == &proxy;
    };
    std::erase_if(overlaps, involves);
    std::erase_if(contacts, involves);
}

// The body is only listed here. It joins Bullet's world in PrepareBodies, once its compound and
// settings are up to date.
void PhysicsWorld::Impl::Add(BodyProxy& proxy) {
    bodies.push_back(&proxy);
    Transform& t = proxy.owner->object().transform();
    t.bodies_.push_back(proxy.owner);
    t.ChangePhysicsBelow(1);
}

void PhysicsWorld::Impl::Remove(BodyProxy& proxy) {
    if (proxy.inWorld) {
        world.removeRigidBody(proxy.body.get());
        SetChildrenPairing(proxy);
    }
    proxy.inWorld = false;
    SwapRemove(bodies, proxy);
    std::erase(proxy.owner->object().transform().bodies_, proxy.owner);
    Uncount(proxy.owner->object());
}

void PhysicsWorld::Impl::Uncount(Object& object) {
    // A dying object's ancestors may be gone already; the runtime takes a dying subtree's count off
    // the ancestors that stay when it detaches it.
    if (object.destroyRequested())
        --object.transform().physicsBelow_;
    else
        object.transform().ChangePhysicsBelow(-1);
}

// A collider pairs with bodies on its own unless a body in the world holds it and meets others in
// its place, it is a trigger, which UpdateTriggers tests separately, or it is switched off.
void PhysicsWorld::Impl::UpdatePairing(ColliderProxy& proxy) {
    const Collider& collider = *proxy.owner;
    const bool held = proxy.body && proxy.body->inWorld;
    SetPairing(proxy, !held && !collider.isTrigger() && collider.enabled());
}

// A mask of 0 matches no group, so the broadphase forms no new pairs. An object without a handle
// is not in the world, and an unchanged mask spares the search through the pair cache.
void PhysicsWorld::Impl::SetPairing(ColliderProxy& proxy, bool pairs) {
    btBroadphaseProxy* handle = proxy.object.getBroadphaseHandle();
    const int mask = pairs ? kBodyGroup : 0;
    if (!handle || handle->m_collisionFilterMask == mask) return;
    handle->m_collisionFilterMask = mask;
    // Pairs found before stay in the cache until their boxes part; none of them is wanted now.
    if (!pairs)
        broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(handle, &dispatcher);
}

void PhysicsWorld::Impl::SetChildrenPairing(BodyProxy& body) {
    for (ColliderProxy* child : body.children)
        if (child->body == &body) UpdatePairing(*child);
}

// Queues the transform so that the next Sync takes the new shape. Only a change of membership
// makes the object's bodies rebuild their compounds from here; after a change of size Refresh
// marks the holding body itself.
void PhysicsWorld::Impl::ColliderChanged(Collider& collider, bool membershipChanged) {
    Queue(collider.object().transform());
    if (!membershipChanged) return;
    // Safe here: this never runs while the object's component list is being torn down.
    for (const auto& component : collider.object().components())
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()))
            BodyProxy::Of(*rigidbody).compoundDirty = true;
    // A trigger or a switched-off collider leaves its pairs, and with them the contacts Bullet keeps for
    // them, which would otherwise go on pushing.
    UpdatePairing(ColliderProxy::Of(collider));
}

void PhysicsWorld::Impl::Queue(Transform& transform) {
    // A subtree without colliders or bodies has nothing to catch up with.
    if (transform.movedSinceSync_ || transform.physicsBelow_ == 0) return;
    // The flag keeps a transform from being queued twice until Sync clears it. The entry is a
    // handle, since the transform may be gone by then.
    transform.movedSinceSync_ = true;
    moved.emplace_back(&transform);
}

// ---------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::Impl::Refilter(btCollisionObject& object) {
    // A new broadphase proxy: its old pairs go, with the contacts Bullet kept for them, and the pairs
    // the table now allows are found at the next step.
    if (object.getBroadphaseHandle()) world.refreshBroadphaseProxy(&object);
}

void PhysicsWorld::Impl::RefilterAll() {
    for (ColliderProxy* proxy : colliders)
        Refilter(proxy->object);
    for (BodyProxy* body : bodies)
        if (body->inWorld) Refilter(*body->body);
}

// The second user index carries the layer into Bullet and is set before the refilter, so that
// renewed pairs see the new number.
void PhysicsWorld::Impl::LayerChanged(Object& object) {
    const int layer = object.layer();
    Transform& t = object.transform();
    for (Collider* collider : t.colliders_) {
        ColliderProxy& proxy = ColliderProxy::Of(*collider);
        proxy.object.setUserIndex2(layer);
        Refilter(proxy.object);
    }
    for (Rigidbody* rigidbody : t.bodies_) {
        BodyProxy& body = BodyProxy::Of(*rigidbody);
        body.body->setUserIndex2(layer);
        if (body.inWorld) Refilter(*body.body);
    }
    // A trigger or a controller of the object sees the change at its next query or move.
}

// ---------------------------------------------------------------------------------------------
// Catching up with transforms

void PhysicsWorld::Impl::Sync() {
    if (moved.empty()) return;
    // The queue is taken out and its flags are cleared before the first subtree is synced, so a
    // transform that moves during the pass is queued afresh rather than lost.
    std::vector<Handle<Transform>> batch;
    batch.swap(moved);
    for (auto& handle : batch)
        if (Transform* t = handle.get()) t->movedSinceSync_ = false;
    for (auto& handle : batch)
        if (Transform* t = handle.get()) SyncSubtree(*t);
    if (moved.empty()) {
        batch.clear();
        moved.swap(batch);  // keeps the capacity
    }
}

void PhysicsWorld::Impl::SyncSubtree(Transform& transform) {
    // Colliders before bodies, each list by index: a refresh never adds or removes one.
    for (std::size_t i = 0; i < transform.colliders_.size(); ++i)
        Refresh(ColliderProxy::Of(*transform.colliders_[i]));
    for (std::size_t i = 0; i < transform.bodies_.size(); ++i) {
        BodyProxy& body = BodyProxy::Of(*transform.bodies_[i]);
        if (body.TransformMoved()) {
            body.Teleport();
            if (body.inWorld) world.updateSingleAabb(body.body.get());
        }
    }
    for (std::size_t i = 0; i < transform.physicsChildren_.size(); ++i)
        SyncSubtree(*transform.physicsChildren_[i]);
}

void PhysicsWorld::Impl::Refresh(ColliderProxy& proxy) {
    // A switched-off collider meets nothing, and switching it on queues it again: it keeps its last
    // place meanwhile (an enemy's hand, off but for its blows, moves with it every frame).
    if (!proxy.owner->enabled()) return;
    // Kept for the comparison below, because the proxy's Refresh overwrites localOffset.
    Vec3 offset = proxy.localOffset;
    if (!proxy.Refresh()) return;
    // Cached pairs hold collision algorithms made for the old shape. Cleaning drops those and lets
    // Bullet make new ones, while the pairs stay.
    if (proxy.shapeReplaced())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy.object.getBroadphaseHandle(),
                                                                  &dispatcher);
    // The compound depends on the child's shape and offset, and a plain move changes neither:
    // centre (0, 1, 0) under scale 2 keeps the offset (0, 2, 0) wherever the object goes.
    if (proxy.body && (proxy.shapeReplaced() || offset != proxy.localOffset))
        proxy.body->compoundDirty = true;
    world.updateSingleAabb(&proxy.object);
}

// ---------------------------------------------------------------------------------------------
// Steps

void PhysicsWorld::Impl::PrepareBodies() {
    const float dt = static_cast<float>(kStep);
    for (BodyProxy* proxy : bodies) {
        BodyProxy& b = *proxy;
        const Rigidbody& rb = *b.owner;
        bool wanted = !rb.destroyRequested() && rb.object().activeInHierarchy() && !Doomed(rb.object());
        for (ColliderProxy* child : b.children)
            if (child->owner->destroyRequested()) b.compoundDirty = true;
        // A body leaves the world before its shape or settings change and is added again below, so
        // that Bullet takes it in with the new ones.
        if (!wanted || b.compoundDirty || b.configDirty) {
            if (b.inWorld) {
                world.removeRigidBody(b.body.get());
                SetChildrenPairing(b);
            }
            b.inWorld = false;
        }
        if (!wanted) continue;
        if (b.compoundDirty) b.RebuildCompound();
        if (b.configDirty) b.Configure();
        if (!b.inWorld) {
            // Pose and layer are set before addRigidBody, because Bullet derives the body's first
            // box from the pose it finds.
            b.Teleport();
            b.body->setUserIndex2(rb.object().layer());
            world.addRigidBody(b.body.get(), kBodyGroup, kColliderGroup | kBodyGroup);
            b.inWorld = true;
            SetChildrenPairing(b);
        }
        btRigidBody& body = *b.body;
        if (b.kinematic()) {
            body.setGravity(btVector3(0, 0, 0));
        } else {
            // Has to follow addRigidBody, in which Bullet writes the world's gravity into a
            // dynamic body; useGravity would be lost otherwise.
            body.setGravity(rb.useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
            // Drag takes away a share of the velocity: drag 2 with a step of 0.02 leaves a factor
            // of 0.96. The bound at 0 keeps a large drag from reversing the motion.
            if (rb.drag() > 0.0f)
                body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag() * dt));
            body.applyCentralForce(ToBullet(b.pendingForce));
        }
        // A force lasts for one step; one given to a kinematic body is dropped here unapplied.
        b.pendingForce = Vec3(0.0f);
        // The velocity before the solver acts. UpdateContacts reports it, because the impact has
        // changed the body's own by then.
        b.stepStartVelocity = FromBullet(body.getLinearVelocity());
    }
    // Contacts of pairs the filter now refuses (a collider disabled, deactivated or destroyed) would
    // otherwise stay in their manifolds and keep pushing.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // The manifold is emptied but stays in the dispatcher, so the index of the loop remains
        // valid.
        if (!dispatcher.needsCollision(manifold->getBody0(), manifold->getBody1())) manifold->clearManifold();
    }
}

// The first Sync gives Bullet the present transforms. The second brings the poses written back to
// the colliders, so that triggers are tested where the bodies ended up.
void PhysicsWorld::Impl::Step() {
    Sync();
    PrepareBodies();
    bool anyBody = std::any_of(bodies.begin(), bodies.end(), [](const BodyProxy* b) { return b->inWorld; });
    if (anyBody) {
        // With 0 sub-steps Bullet advances by the given time in one go and keeps no remainder, as
        // Simulate has already cut the time into steps.
        world.stepSimulation(static_cast<float>(kStep), 0, static_cast<float>(kStep));
        for (BodyProxy* body : bodies)
            if (body->inWorld && !body->kinematic()) body->WriteBack();
        Sync();
    }
    ++steps;
    UpdateTriggers();
    // Without a body in the world nothing was simulated, so old contacts are forgotten and a later
    // touch begins anew.
    if (anyBody)
        UpdateContacts();
    else
        contacts.clear();
}

// Collects the colliders inside each trigger that counts, compares them with the overlaps of the
// last step, and calls the behaviours only after the comparison is finished.
void PhysicsWorld::Impl::UpdateTriggers() {
    std::map<PairKey, Pair> now;
    for (ColliderProxy* proxy : colliders) {
        if (!proxy->owner->isTrigger() || !proxy->owner->counts()) continue;
        TriggerQuery query(*proxy, now, layers);
        world.contactTest(&proxy->object, query);
    }
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Pair pair;
    };
    std::vector<Event> events;
    // Both maps are sorted by key, so one walk side by side is enough. Before {1-2, 1-4} and now
    // {1-4, 3-5} give exit 1-2, stay 1-4, enter 3-5.
    auto before = overlaps.begin();
    auto after = now.begin();
    while (before != overlaps.end() || after != now.end()) {
        if (after == now.end() || (before != overlaps.end() && before->first < after->first)) {
            // Gone: an exit only when both still count; otherwise the pair is dropped.
            if (before->second.first->owner->counts() && before->second.second->owner->counts())
                events.push_back({Kind::Exit, before->second});
            ++before;
        } else if (before == overlaps.end() || after->first < before->first) {
            events.push_back({Kind::Enter, after->second});
            ++after;
        } else {
            events.push_back({Kind::Stay, after->second});
            ++before;
            ++after;
        }
    }
    // Stored before a callback runs, since callbacks may change colliders; the events hold their
    // own copies of the pairs.
    overlaps = std::move(now);

    for (const Event& event : events) {
        Collider& a = *event.pair.first->owner;
        Collider& b = *event.pair.second->owner;
        // An earlier callback of this step may have switched one of them off.
        if (!a.counts() || !b.counts()) continue;
        auto deliver = [kind = event.kind](Collider& self, Collider& other) {
            ForEachBehaviour(self.object(), [&](Behaviour& behaviour) {
                switch (kind) {
                    case Kind::Enter:
                        behaviour.OnTriggerEnter(other);
                        break;
                    case Kind::Stay:
                        behaviour.OnTriggerStay(other);
                        break;
                    case Kind::Exit:
                        behaviour.OnTriggerExit(other);
                        break;
                }
            });
        };
        // Both objects hear of it, the lower id first, whichever of the two is the trigger.
        deliver(a, b);
        deliver(b, a);
    }
}

// Reads the touching pairs from Bullet's manifolds and calls OnCollisionEnter for those missing
// from the step before. Contacts that last are only recorded, and those that end bring no call.
void PhysicsWorld::Impl::UpdateContacts() {
    struct Side {
        ColliderProxy* proxy = nullptr;
        Vec3 velocity{0.0f};
    };
    auto sideOf = [](const btCollisionObject* object, int childIndex) {
        Side side;
        if (BodyProxy* body = BodyProxy::From(object)) {
            if (body->children.empty()) return side;
            // An index that is negative or past the list, such as -1, falls back to child 0.
            std::size_t index =
                childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size()
                    ? static_cast<std::size_t>(childIndex)
                    : 0;
            side.proxy = body->children[index];
            // A dynamic body reports its speed before the impact. The solver does not change a
            // kinematic one, so its current velocity serves, and a collider without a body keeps
            // zero.
            side.velocity =
                body->kinematic() ? FromBullet(body->body->getLinearVelocity()) : body->stepStartVelocity;
        } else if (object->getUserIndex() == kColliderTag) {
            side.proxy = static_cast<ColliderProxy*>(object->getUserPointer());
        }
        return side;
    };
    struct Touch {
        Pair pair;
        Vec3 point;
        Vec3 firstVelocity, secondVelocity;
    };
    std::vector<std::pair<PairKey, Touch>> now;
    now.reserve(contacts.size() + 16);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* touching = nullptr;
        // The first point closer than kContactOffset stands for the whole manifold: a gap of 0.005
        // touches, one of 0.02 does not.
        for (int j = 0; j < manifold->getNumContacts() && !touching; ++j)
            if (manifold->getContactPoint(j).getDistance() < kContactOffset)
                touching = &manifold->getContactPoint(j);
        if (!touching) continue;
        Side a = sideOf(manifold->getBody0(), touching->m_index0);
        Side b = sideOf(manifold->getBody1(), touching->m_index1);
        if (!a.proxy || !b.proxy) continue;
        PairKey key = KeyOf(*a.proxy, *b.proxy);
        // The sides are swapped whole, so each velocity stays with its collider and the order
        // matches the key.
        if (b.proxy->id < a.proxy->id) std::swap(a, b);
        now.emplace_back(
            key,
            Touch{{a.proxy, b.proxy}, FromBullet(touching->getPositionWorldOnB()), a.velocity, b.velocity});
    }
    // By key; of the manifolds of one pair the first in the dispatcher's order speaks for it.
    std::stable_sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    now.erase(
        std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
        now.end());
    std::vector<Touch> began;
    // Both lists are in key order, so before only moves forward. Contacts {1-2, 3-4} and now {2-3,
    // 3-4} leave 2-3 as the one that began.
    auto before = contacts.begin();
    for (const auto& [key, touch] : now) {
        while (before != contacts.end() && before->first < key)
            ++before;
        if (before == contacts.end() || before->first != key) began.push_back(touch);
    }
    contacts.clear();
    for (const auto& [key, touch] : now)
        contacts.emplace_back(key, touch.pair);

    for (const Touch& touch : began) {
        Collider& a = *touch.pair.first->owner;
        Collider& b = *touch.pair.second->owner;
        if (!a.counts() || !b.counts()) continue;
        // Each side gets the other collider and the other's velocity relative to its own. If the
        // first moves at 5 and the second rests, toA holds -5 and toB holds 5.
        Collision toA{&b, touch.point, touch.secondVelocity - touch.firstVelocity};
        Collision toB{&a, touch.point, touch.firstVelocity - touch.secondVelocity};
        ForEachBehaviour(a.object(), [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(toA); });
        ForEachBehaviour(b.object(), [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(toB); });
    }
}

// ---------------------------------------------------------------------------------------------
// Rays and touches

std::vector<PhysicsWorld::Impl::Hit> PhysicsWorld::Impl::CastRay(const Vec3& origin,
                                                                 const Vec3& unitDirection, float maxDistance,
                                                                 std::uint32_t layerMask,
                                                                 bool includeTriggers, bool nearestOnly) {
    // The negated comparison also refuses a NaN distance.
    if (!(maxDistance > 0.0f) || unitDirection == Vector3::Zero || colliders.empty()) return {};
    // Brings in transforms moved since the last step, so the ray meets the scene as it stands now.
    Sync();
    // An endless ray ends where the broadphase's contents do.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    Vec3 center = FromBullet((lo + hi) * 0.5f);
    // No box lies farther than the centre of the contents plus half their diagonal, with 1 to
    // spare. An origin 10 from the centre and a diagonal of 8 give 10 + 4 + 1 = 15, which makes an
    // infinite maxDistance finite.
    float reach =
        Vector3::Distance(origin, center) + 0.5f * Vector3::Distance(FromBullet(lo), FromBullet(hi)) + 1.0f;
    float distance = std::min(maxDistance, reach);
    RayCollector collector(origin, unitDirection, distance, layerMask, includeTriggers, nearestOnly);
    broadphase.rayTest(ToBullet(origin), ToBullet(origin + unitDirection * distance), collector);
    std::sort(collector.hits.begin(), collector.hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.proxy->id < b.proxy->id);
    });
    // hits is a member of a local, which a return would copy without the move.
    return std::move(collector.hits);
}

RaycastHit PhysicsWorld::Impl::MakeHit(const Vec3& origin, const Vec3& unitDirection, const Hit& hit) const {
    RaycastHit result;
    result.point = origin + unitDirection * hit.distance;
    result.normal = hit.normal;
    result.distance = hit.distance;
    result.collider = hit.proxy->owner;
    return result;
}

// Tries the cameras from the highest depth down, each with its own culling mask; those of equal
// depth keep their order. If none hits, the main camera is tried with all layers. Triggers can be
// touched as well.
Collider* PhysicsWorld::Impl::TouchedCollider(const Vec2& screenPoint) {
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    auto cast = [&](const Camera& camera, std::uint32_t mask) -> Collider* {
        Ray ray = camera.ScreenPointToRay(Vec3(screenPoint, 0.0f));
        float reach = camera.farClipPlane - camera.nearClipPlane;
        auto hits = CastRay(ray.origin, ray.direction, reach, mask, true, true);
        return hits.empty() ? nullptr : hits.front().proxy->owner;
    };
    for (const Camera* camera : cameras)
        if (Collider* hit = cast(*camera, static_cast<std::uint32_t>(camera->cullingMask))) return hit;
    if (const Camera* main = Camera::main()) return cast(*main, ~0u);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The public face

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;

// Saves up frame time and spends it in whole steps. With a step of 0.02, 0.05 owed gives two steps
// and leaves 0.01 for the next frame.
void PhysicsWorld::Simulate(float frameTime) {
    if (!(frameTime > 0.0f)) return;
    impl_->owed += frameTime;
    while (impl_->owed + kStepTolerance >= kStep) {
        impl_->owed -= kStep;
        impl_->Step();
    }
    // The tolerance can let a step start slightly short and leave a tiny negative sum, which is
    // dropped here.
    impl_->owed = std::max(impl_->owed, 0.0);
}

// Remembers by finger which collider was pressed. OnClick is sent only if the finger lifts over
// the same collider and that one still counts; moves in between change nothing.
void PhysicsWorld::DispatchTouches(std::span<const Touch> touches) {
    Impl& s = *impl_;
    if (s.colliders.empty() && s.pressed.empty()) return;
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began: {
                Collider* collider = s.TouchedCollider(touch.position);
                if (!collider) {
                    // Drops a press that an earlier touch may have left under this finger id.
                    s.pressed.erase(touch.fingerId);
                    break;
                }
                s.pressed[touch.fingerId] = collider;
                ForEachBehaviour(collider->object(), [](Behaviour& behaviour) { behaviour.OnMouseDown(); });
                break;
            }
            case TouchPhase::Ended: {
                auto it = s.pressed.find(touch.fingerId);
                if (it == s.pressed.end()) break;
                // Null if the collider was destroyed while the finger was down.
                Collider* pressed = it->second.get();
                s.pressed.erase(it);
                if (pressed && pressed->counts() && s.TouchedCollider(touch.position) == pressed)
                    pressed->object().SendMessage("OnClick");
                break;
            }
            case TouchPhase::Canceled:
                s.pressed.erase(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                int layerMask) {
    // With a unit direction, distances come out in world units however long the given vector is.
    // The ray passes through triggers and keeps only the nearest hit.
    Vec3 unit = Vector3::Normalize(direction);
    auto hits = impl_->CastRay(origin, unit, maxDistance, static_cast<std::uint32_t>(layerMask), false, true);
    if (hits.empty()) return std::nullopt;
    return impl_->MakeHit(origin, unit, hits.front());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask) {
    Vec3 unit = Vector3::Normalize(direction);
    std::vector<RaycastHit> result;
    for (const Impl::Hit& hit :
         impl_->CastRay(origin, unit, maxDistance, static_cast<std::uint32_t>(layerMask), false, false))
        result.push_back(impl_->MakeHit(origin, unit, hit));
    return result;
}

const Vec3& PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// Bodies get the new value in PrepareBodies at the next step, where each one's useGravity is
// applied.
void PhysicsWorld::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBullet(gravity));
}

std::uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    return impl_->layers.Meets(a, b);
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
    // Checked before the shifts below, which are undefined from 32 up.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log(fmt::format("Physics: layers {} and {} are not both within 0..31", a, b));
        return;
    }
    if (impl_->layers.Meets(a, b) == meet) return;
    // Both rows are written to keep the table symmetric: for 3 and 5, bit 5 of row 3 and bit 3 of
    // row 5.
    auto set = [meet](std::uint32_t& row, int bit) { row = meet ? row | (1u << bit) : row & ~(1u << bit); };
    set(impl_->layers.rows[static_cast<std::size_t>(a)], b);
    set(impl_->layers.rows[static_cast<std::size_t>(b)], a);
    impl_->RefilterAll();
}

void PhysicsWorld::LayerChanged(Object& object) {
    if (object.transform().physicsBelow_ == 0) return;
    impl_->LayerChanged(object);
}

void PhysicsWorld::TransformMoved(Transform& transform) {
    // With nothing registered there is nothing to catch up; a collider added later queues its
    // transform itself.
    if (impl_->colliders.empty() && impl_->bodies.empty()) return;
    impl_->Queue(transform);
}

}  // namespace engine
