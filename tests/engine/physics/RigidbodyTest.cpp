/*
 * Checks how bodies move: forces, gravity, drag, contacts, teleports and changes made in
 * mid-frame. The runtime is stepped by frames while physics advances in fixed steps of 0.02 s, so
 * expected values are worked out from the number of steps and not of frames. Body() makes the
 * usual sphere with a Rigidbody; tests then change it through its transform or its setters and
 * read back position, velocity or an event log. The last test runs one busy scene twice and
 * compares every bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"
#include "engine/Time.hpp"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // The sphere keeps its default radius of 0.5, so a body resting on a floor at height 0 has its
    // centre at 0.5.
    Rigidbody* Body(const std::string& name, const Vec3& position, float mass = 1.0f, bool gravity = true) {
        Object* o = Place(name, position);
        o->AddComponent<SphereCollider>();
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(gravity);
        return body;
    }
    // One physics step exactly.
    void OneStep() { runtime->Step(0.02f); }
};

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float mass;
        float push;
        float atOnce;     // velocity right after AddForce
        float afterStep;  // and after one step of 0.02 s
    };
    // Impulse divides by mass, 5 / 2 = 2.5, while VelocityChange ignores it. Force and
    // Acceleration show only after a step: 100 / 2 × 0.02 = 1 and 50 × 0.02 = 1.
    const std::vector<Case> cases = {
        {ForceMode::Impulse, 1, 5, 5, 5},        {ForceMode::Impulse, 2, 5, 2.5f, 2.5f},
        {ForceMode::VelocityChange, 2, 5, 5, 5}, {ForceMode::Force, 2, 100, 0, 1},
        {ForceMode::Acceleration, 2, 50, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.mass);
        Rigidbody* body = Body("Crate", {0, 0, 0}, c.mass, false);
        OneStep();
        body->AddForce({c.push, 0, 0}, c.mode);
        EXPECT_NEAR(body->velocity().x, c.atOnce, 1e-5f);
        OneStep();
        EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f);
        // The step moves the body by its new velocity, not the one it had before: at velocity 5 it
        // covers 5 × 0.02 = 0.1.
        EXPECT_NEAR(body->transform().position().x, c.afterStep * 0.02f, 1e-6f);
        OneStep();
        EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << "a force is spent by one step";
        Object::Destroy(&body->object());
        OneStep();
    }
}

TEST_F(RigidbodyTest, FallsUnderGravityAtFixedSteps) {
    Rigidbody* falling = Body("Falling", {0, 100, 0});
    Rigidbody* floating = Body("Floating", {5, 100, 0}, 1.0f, false);
    std::uint64_t before = world().stepCount();
    // Frames of 1/60 s are shorter than a step of 0.02 s, so some frames run no step and the time
    // left over has to carry into the next.
    for (int i = 0; i < 60; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(world().stepCount() - before, 50u) << "one second of game time is 50 steps";
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // Velocity first, then position, each step: 9.81 × 0.02² × (1 + 2 + … + 50) = 5.0031.
    EXPECT_NEAR(falling->transform().position().y, 100.0f - 5.0031f, 1e-3f);
    EXPECT_EQ(floating->transform().position(), Vec3(5, 100, 0));

    // Without gravity the body keeps the speed it has; it does not stop.
    Physics::SetGravity({0, 0, 0});
    Vec3 velocity = falling->velocity();
    runtime->Step(0.1f);
    EXPECT_NEAR(falling->velocity().y, velocity.y, 1e-5f);
}

TEST_F(RigidbodyTest, APausedGameRunsNoStep) {
    Rigidbody* body = Body("Falling", {0, 10, 0});
    runtime->Step(0.02f);
    Vec3 at = body->transform().position();
    std::uint64_t steps = world().stepCount();
    // At scale 0 the frames add no game time, so the step count and the position must stay exactly
    // as they are.
    Time::SetScale(0.0f);
    for (int i = 0; i < 30; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(world().stepCount(), steps);
    EXPECT_EQ(body->transform().position(), at);
    // At half speed 60 frames make 0.5 s of game time, and 0.5 / 0.02 = 25 steps.
    Time::SetScale(0.5f);
    for (int i = 0; i < 60; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(world().stepCount() - steps, 25u) << "half a second of game time";
}

TEST_F(RigidbodyTest, LandsOnTheFloorWithOneCollisionEnterOnEachSide) {
    BoxCollider* floor = Floor();
    auto* floorLog = floor->object().AddComponent<EventLog>();
    Rigidbody* ball = Body("Ball", {0, 2, 0});
    auto* ballLog = ball->object().AddComponent<EventLog>();
    // Two seconds leave the ball long at rest, so a contact that was reported again while it
    // lasted would show as a count above 1.
    for (int i = 0; i < 120; ++i)
        runtime->Step(1.0f / 60.0f);

    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballLog->Count("collision:Floor"), 1);
    EXPECT_EQ(floorLog->Count("collision:Ball"), 1);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.collider, floor);
    // The floor has no Rigidbody, so the ball's side reports none, while the floor's side below
    // reports the ball's.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // Dropped from 1.5 above the floor: some 5.4 units per second at the touch, the floor's view upward.
    EXPECT_GT(hit.relativeVelocity.y, 4.5f);
    // The same speed with the opposite sign: each side is told how the other moves relative to
    // itself.
    EXPECT_LT(floorLog->collisions[0].relativeVelocity.y, -4.5f);
    EXPECT_EQ(floorLog->collisions[0].rigidbody(), ball);
}

TEST_F(RigidbodyTest, ARigidbodyReplacedInOneFrameHandsOverAtOnce) {
    Rigidbody* old = Body("E_1", {0, 10, 0});
    // Lets the old body gain speed, so that any velocity handed on to the new one would show below
    // as movement.
    for (int i = 0; i < 10; ++i)
        runtime->Step(1.0f / 60.0f);
    ASSERT_LT(old->velocity().y, -1.0f);

    // The grave rise: a fresh body without gravity and with rotation frozen, in the same frame.
    Object& enemy = old->object();
    // The old body is still being removed when the new one is added. The collider must already
    // belong to the new one, before any step runs.
    Object::Destroy(old);
    auto* fresh = enemy.AddComponent<Rigidbody>();
    fresh->SetUseGravity(false);
    fresh->SetFreezeRotation(true);
    EXPECT_EQ(enemy.GetComponent<SphereCollider>()->attachedRigidbody(), fresh);
    runtime->Step(1.0f / 60.0f);
    // Taken after the step that finishes the removal. Half a second later the position must be
    // exactly equal: no gravity and no leftover speed.
    Vec3 at = enemy.transform().position();
    for (int i = 0; i < 30; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(enemy.transform().position(), at);
    EXPECT_EQ(enemy.GetComponents<Rigidbody>().size(), 1u);

    Object::Destroy(fresh);
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(enemy.GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    // This one keeps the default gravity. In the half second below it falls about 1.2 units, just
    // past the limit of 1.
    fresh = enemy.AddComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_LT(enemy.transform().position().y, at.y - 1.0f) << "a body added again falls again";
}

TEST_F(RigidbodyTest, CodeTeleportsBodiesAndKinematicOnesFollowTheirTransform) {
    Rigidbody* body = Body("Crate", {0, 0, 0}, 1.0f, false);
    body->SetVelocity({0, 0, 5});
    OneStep();
    // Only x is changed. z is 0.1 after the first step at speed 5 and gains another 0.1 in the
    // next, so a teleport neither stops the body nor costs it a step.
    body->transform().SetPosition({10, 0, body->transform().position().z});
    OneStep();
    ExpectNear(body->transform().position(), {10, 0, 0.2f}, 1e-5f);
    ExpectNear(body->velocity(), {0, 0, 5}, 1e-5f);

    Rigidbody* carried = Body("Lift", {0, 5, 0});
    carried->SetIsKinematic(true);
    for (int i = 0; i < 10; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(carried->transform().position(), Vec3(0, 5, 0)) << "no gravity for a kinematic body";
    // A kinematic body stays exactly where its transform is put, with no pull back to its earlier
    // place.
    carried->transform().SetPosition({0, 7, 0});
    for (int i = 0; i < 10; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(carried->transform().position(), Vec3(0, 7, 0));
}

TEST_F(RigidbodyTest, InactiveBodiesAndDragAndRestingOnDisabledColliders) {
    Rigidbody* body = Body("Crate", {0, 10, 0});
    body->object().SetActive(false);
    for (int i = 0; i < 10; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(body->transform().position(), Vec3(0, 10, 0));
    // The body takes up falling again when its object is active once more.
    body->object().SetActive(true);
    for (int i = 0; i < 10; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_LT(body->transform().position().y, 10.0f);

    Rigidbody* slowed = Body("Slowed", {20, 0, 0}, 1.0f, false);
    slowed->SetDrag(1.0f);
    // Drag takes velocity × drag × step: 10 - 10 × 1 × 0.02 = 9.8.
    slowed->SetVelocity({10, 0, 0});
    OneStep();
    EXPECT_NEAR(slowed->velocity().x, 9.8f, 1e-5f) << "drag 1 takes 2 % off per step";

    BoxCollider* floor = Floor();
    Rigidbody* resting = Body("Resting", {40, 0.5f, 0});
    for (int i = 0; i < 30; ++i)
        runtime->Step(1.0f / 60.0f);
    ASSERT_NEAR(resting->transform().position().y, 0.5f, 0.05f);
    // The body is already at rest and nothing else touches it, so the loss of its support alone
    // has to set it moving again.
    floor->SetEnabled(false);
    for (int i = 0; i < 30; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_LT(resting->transform().position().y, 0.0f) << "a disabled floor holds nothing up";
}

// An enemy's body: one capsule standing on the object's origin (its centre 0.9 up), rotation frozen.
TEST_F(RigidbodyTest, ABodyThatCannotTurnStandsOnItsOffsetCapsuleAndIsSeenWhereItStands) {
    BoxCollider* floor = Floor();
    auto standing = [this](const std::string& name, const Vec3& at) {
        Object* o = Place(name, at, 9);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        // The centre is half the height up, so the capsule's lowest point is the object's origin
        // and a standing body has y = 0.
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(70.0f);
        body->SetFreezeRotation(true);
        return body;
    };
    Rigidbody* walker = standing("Walker", {0, 1.0f, 0});
    // Placed 0.6 from the walker, while two radii of 0.4 need 0.8, so the capsules overlap once
    // both stand and have to be pushed apart.
    Rigidbody* other = standing("Other", {0.6f, 0.0f, 0});
    for (int i = 0; i < 60; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_NEAR(walker->transform().position().y, 0.0f, 0.05f) << "dropped a unit onto its feet";
    EXPECT_NEAR(other->transform().position().y, 0.0f, 0.05f) << "stood still";
    // Compared exactly: with rotation frozen, landing and pushing must not turn the body at all.
    EXPECT_EQ(walker->transform().rotation(), Quat(1, 0, 0, 0));
    EXPECT_GE(Vector3::Distance(walker->transform().position(), other->transform().position()), 0.79f)
        << "the two capsules pushed each other apart";

    // Moved by code, it is met there at once: by rays and by a trigger.
    walker->transform().SetPosition({10, 0, 0});
    // Cast from z = -5 at the height of the capsule's centre, so it meets the side at 5 - 0.4 =
    // 4.6.
    auto hit = Physics::Raycast({10, 0.9f, -5}, {0, 0, 1}, 10.0f, 1 << 9);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), &walker->object());
    EXPECT_NEAR(hit->distance, 4.6f, 1e-3f);
    // The capsule reaches up to 1.8 and the zone down to 1.2, so they overlap at the walker's new
    // place. One step must be enough to report it.
    SphereCollider* zone = Ball("Zone", {10, 1.5f, 0}, 0.3f);
    zone->SetIsTrigger(true);
    auto* log = zone->object().AddComponent<EventLog>();
    OneStep();
    EXPECT_EQ(log->Count("enter:Walker"), 1);
    EXPECT_NEAR(walker->transform().position().x, 10.0f, 1e-4f);

    // Free to turn again, it keeps standing where it stood.
    walker->SetFreezeRotation(false);
    // Half a second with rotation free: switching the freeze off must not shift the body off its
    // offset centre or drop it.
    for (int i = 0; i < 30; ++i)
        runtime->Step(1.0f / 60.0f);
    EXPECT_NEAR(walker->transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(walker->transform().position().x, 10.0f, 0.05f);
    // Standing on the floor, not pressed into it.
    EXPECT_FALSE(floor->bounds().Contains(walker->transform().position() + Vec3(0, 0.05f, 0)));
}

// The same inputs give the same results, bit for bit.
TEST_F(RigidbodyTest, ASceneRunsTheSameEveryTime) {
    auto run = [this] {
        Floor();
        // Each sphere is shifted a little from the one below, so the pile tumbles and makes many
        // contacts, where a difference in order would soon show. They start about 1.16 apart,
        // wider than their 0.8 across, so none overlap.
        for (int i = 0; i < 6; ++i) {
            Rigidbody* body = Body("Crate", {0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
            body->object().GetComponent<SphereCollider>()->SetRadius(0.4f);
        }
        Object* walker = Place("Player", {-3, 1.01f, 0});
        auto* controller = walker->AddComponent<CharacterController>();
        for (int frame = 0; frame < 90; ++frame) {
            runtime->Step(1.0f / 60.0f);
            controller->Move(Vec3(0.05f, -0.1f, 0.01f));
        }
        std::vector<float> state;
        // The objects are taken in the runtime's own order, so a change in that order would show
        // as a difference too.
        for (Object* o : runtime->objects()) {
            Vec3 p = o->transform().position();
            Quat q = o->transform().rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    std::vector<float> first = run();
    Restart();
    std::vector<float> second = run();
    // Checked first, because memcmp reads first.size() floats from both lists.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, so even 0.0 against -0.0, which == calls equal, counts as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace physics_test
