/*
 * Gives the physics tests a common ground: a fixture that places objects and colliders in the
 * current runtime, and a behaviour that records the callbacks they cause. A test builds its scene
 * with the fixture, attaches an EventLog to the object it wants to watch, steps the runtime and
 * then reads the log. Collisions and controller hits are kept whole as well as by name, so their
 * points and velocities can be checked after the callback has returned.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Rigidbody.hpp"

namespace physics_test {

using namespace engine;

// Writes every physics callback it receives as "kind:other-name".
class EventLog : public Behaviour {
public:
    using Behaviour::Behaviour;
    // In order of arrival, across all kinds of callback.
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> controllerHits;

    void Awake() override {
        Listen("OnClick", [this] { events.push_back("click"); });
    }
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.object().name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay:" + other.object().name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.object().name()); }
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("collision:" + collision.object().name());
        collisions.push_back(collision);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        events.push_back("hit:" + hit.object().name());
        controllerHits.push_back(hit);
    }
    void OnMouseDown() override { events.push_back("down"); }

    // Matches the whole string, so "enter:Item" does not count "enter:Item2".
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class PhysicsFixture : public test_support::RuntimeFixture {
protected:
    // Position and layer are set before the caller adds any collider, so a collider starts out in
    // its final place and on its final layer.
    Object* Place(const std::string& name, const Vec3& position, int layer = 0) {
        Object* o = runtime->CreateObject(name);
        o->transform().SetPosition(position);
        o->SetLayer(layer);
        return o;
    }
    BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        auto* box = Place(name, position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A 100 × 1 × 100 slab whose top face is at height `top`.
    BoxCollider* Floor(float top = 0.0f) { return Box("Floor", {0, top - 0.5f, 0}, {100, 1, 100}, 15); }
    SphereCollider* Ball(const std::string& name, const Vec3& position, float radius) {
        auto* ball = Place(name, position)->AddComponent<SphereCollider>();
        ball->SetRadius(radius);
        return ball;
    }
    // Asked for afresh at each call, because tests replace the runtime midway. A reference kept
    // across that would dangle.
    PhysicsWorld& world() { return runtime->physics(); }
};

// The tolerance holds for each axis by itself, not for the distance between the points.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace physics_test
