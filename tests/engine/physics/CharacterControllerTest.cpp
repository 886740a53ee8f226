/*
 * Checks how a character controller moves among boxes: where it stops, what it slides along or
 * climbs, and which collision flags and hit events it reports. The tests place a capsule, call
 * Move with a displacement or SimpleMove with a speed, and compare the end position with distances
 * worked out from the boxes' faces. The capsule stops 0.01 short of what it touches, which is why
 * results read 1.01, 1.99 or 0.49. A move takes effect at once; frames are stepped where a test
 * needs frame time, physics or the removal of objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"
#include "engine/Time.hpp"

namespace physics_test {
namespace {

class CharacterControllerTest : public PhysicsFixture {
protected:
    // A controller of radius 0.5 and height 2 whose capsule bottom stands `gap` above height `feet`.
    CharacterController* Walker(const Vec3& at, float gap = 0.0f) {
        // The object's position is the capsule's centre, one unit above its bottom, so feet at 0
        // with a gap of 0.5 give y = 1.5. Each call points `log` at the new walker's events, and
        // an earlier walker's log is no longer reachable through it.
        Object* o = Place("Player", at + Vec3(0, 1 + gap, 0), 8);
        log = o->AddComponent<EventLog>();
        return o->AddComponent<CharacterController>();
    }
    EventLog* log = nullptr;
};

TEST_F(CharacterControllerTest, WalksIntoAWallAtFortyFiveDegreesSlidesAlongItAndLands) {
    Floor();
    // One unit thick around x = 2.5, so the near face is at x = 2. It runs from z = −20 to 20,
    // long enough for the whole slide.
    BoxCollider* wall = Box("Wall", {2.5f, 2, 0}, {1, 4, 40}, 11);
    CharacterController* controller = Walker({0, 0, 0}, 0.5f);
    const Vec3 heading = Vector3::Normalize({1, 0, 1});

    // Three units per second along the heading, pressed down by gravity as the game's input does.
    bool groundedFirst = true;
    // Collects the flags of all the moves, while collisionFlags() tells of the last one only.
    CollisionFlags all = CollisionFlags::None;
    for (int frame = 0; frame < 120; ++frame) {
        // Comes before the move, so that Time::Delta() holds this frame's 1/60 s when the speed is
        // turned into a displacement.
        runtime->Step(1.0f / 60.0f);
        Vec3 motion = (heading * 3.0f + Physics::gravity() * 0.2f) * Time::Delta();
        all |= controller->Move(motion);
        if (frame == 0) groundedFirst = controller->isGrounded();
    }
    EXPECT_FALSE(groundedFirst) << "it starts half a unit above the floor";
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(Any(controller->collisionFlags() & CollisionFlags::Below));
    EXPECT_TRUE(Any(controller->collisionFlags() & CollisionFlags::Sides))
        << "still pressing against the wall";
    EXPECT_FALSE(Any(all & CollisionFlags::Above));

    Vec3 p = controller->transform().position();
    // Face, radius and the gap kept to surfaces: 2 − 0.5 − 0.01 = 1.49.
    EXPECT_NEAR(p.x, 1.49f, 0.01f) << "stopped by the wall's face at x = 2, one radius off";
    EXPECT_NEAR(p.y, 1.0f, 0.02f) << "standing on the floor";
    // Two seconds at 3 × cos 45° along z: the wall never slowed the sliding part.
    EXPECT_NEAR(p.z, 4.2426f, 0.02f);

    ASSERT_FALSE(log->controllerHits.empty());
    bool wallHit = false;
    for (const ControllerColliderHit& hit : log->controllerHits) {
        EXPECT_EQ(hit.controller, controller);
        // The floor reports hits as well, so the checks below are limited to the wall's collider.
        if (hit.collider != wall) continue;
        wallHit = true;
        ExpectNear(hit.normal, {-1, 0, 0}, 1e-3f);
        EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Magnitude(hit.moveDirection), 1.0f, 1e-5f);
        EXPECT_GT(hit.moveDirection.x, 0.0f);
    }
    EXPECT_TRUE(wallHit);
    EXPECT_GT(log->Count("hit:Floor"), 0);
}

TEST_F(CharacterControllerTest, FlagsTellWhereTheCapsuleTouched) {
    struct Case {
        const char* name;
        Vec3 motion;
        CollisionFlags flags;
        Vec3 end;
    };
    // Each case starts at the centre (0, 1.5, 0): floor at 0, ceiling at 3, wall face at x = 1.
    const std::vector<Case> cases = {
        {"down onto the floor", {0, -2, 0}, CollisionFlags::Below, {0, 1.01f, 0}},
        {"up against the ceiling", {0, 2, 0}, CollisionFlags::Above, {0, 1.99f, 0}},
        {"sideways into the wall", {2, 0, 0}, CollisionFlags::Sides, {0.49f, 1.5f, 0}},
        {"into the wall and down",
         {2, -2, 0},
         CollisionFlags::Sides | CollisionFlags::Below,
         {0.49f, 1.01f, 0}},
        {"free", {0, 0, 0.4f}, CollisionFlags::None, {0, 1.5f, 0.4f}},
    };
    Floor();
    Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});
    Box("Wall", {1.5f, 1.5f, 0}, {1, 3, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterController* controller = Walker({0, 0, 0}, 0.5f);
        // The whole motion is one call, so "into the wall and down" needs a single Move to deal
        // with both contacts. The flags must match exactly, with no extra ones.
        EXPECT_EQ(controller->Move(c.motion), c.flags);
        ExpectNear(controller->transform().position(), c.end, 2e-3f);
        // The next walker is placed at the same spot, so this one has to be gone first. The step
        // of zero seconds runs a frame without letting time pass.
        Object::Destroy(&controller->object());
        runtime->Step(0.0f);
    }
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToItsStepOffset) {
    Floor();
    Box("Kerb", {2.5f, 0.1f, 0}, {3, 0.2f, 4});    // 0.2 high: climbed
    Box("Crate", {0, 0.25f, 2.5f}, {4, 0.5f, 3});  // 0.5 high: a wall
    CharacterController* controller = Walker({0, 0, 0}, 0.0f);
    // Puts the capsule on the ground first, so that the walk towards the kerb starts from a
    // standing position.
    ASSERT_TRUE(Any(controller->Move({0, -0.1f, 0}) & CollisionFlags::Below));

    for (int i = 0; i < 30; ++i)
        controller->Move({0.1f, -0.1f, 0});
    Vec3 p = controller->transform().position();
    // Three units ahead, less a little lost on the kerb's edge, standing on its top at 0.2.
    EXPECT_NEAR(p.x, 2.95f, 0.05f);
    // Kerb top, half the height and the gap make 0.2 + 1 + 0.01 = 1.21. The tolerance also admits
    // 1.2, with no gap at all.
    EXPECT_NEAR(p.y, 1.205f, 0.006f) << "on top of the kerb";
    EXPECT_TRUE(controller->isGrounded());

    // Back to the start for a second walk, now along z. The kerb begins at x = 1 and the capsule
    // reaches only to x = 0.5, so it plays no part.
    controller->transform().SetPosition({0, 1.01f, 0});
    controller->Move({0, -0.1f, 0});
    for (int i = 0; i < 30; ++i)
        controller->Move({0, -0.1f, 0.1f});
    p = controller->transform().position();
    // Stopped at the crate's face (z = 1), one radius off; its top edge meets the lower cap.
    EXPECT_NEAR(p.z, 0.5f, 0.011f);
    EXPECT_NEAR(p.y, 1.01f, 2e-3f);
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnCollidersNeverBlockIt) {
    Floor();
    Box("Zone", {2, 1, 0}, {1, 2, 1})->SetIsTrigger(true);
    CharacterController* controller = Walker({0, 0, 0}, 0.01f);
    Object* hand = Place("gongjipengzhuang", {0.6f, 1.5f, 0});
    // SetParent keeps the hand where it is in the world, which is why its centre is later expected
    // at y = 1.5 and x = 0.6 + 4.
    hand->transform().SetParent(&controller->transform());
    // The box spans x from 0.45 to 0.75, across the capsule's side at 0.5. It would stop a move to
    // the right if the controller's own colliders counted.
    hand->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});

    // Crosses the zone, which spans x from 1.5 to 2.5, in a single call.
    EXPECT_EQ(controller->Move({4, 0, 0}), CollisionFlags::None);
    ExpectNear(controller->transform().position(), {4, 1.01f, 0}, 1e-4f);
    // The hand follows.
    ExpectNear(hand->GetComponent<BoxCollider>()->bounds().center, {4.6f, 1.5f, 0}, 1e-4f);
    EXPECT_TRUE(log->controllerHits.empty());
}

TEST_F(CharacterControllerTest, SteepSlopesAreNotClimbed) {
    Floor();
    // A ramp rising along +x: 30 degrees is walkable, 60 degrees is not (slope limit 45).
    for (float angle : {30.0f, 60.0f}) {
        SCOPED_TRACE(angle);
        Object* ramp = Place("Ramp", {3, 0, 0});
        // The centre lies at floor height, so the lower half is beneath the floor and the slope
        // comes out just short of x = 3. The 40 moves below ask for 4 units, enough to reach it
        // and start up.
        ramp->transform().SetEulerAngles({0, 0, angle});
        ramp->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
        CharacterController* controller = Walker({0, 0, 0}, 0.0f);
        controller->Move({0, -0.1f, 0});
        for (int i = 0; i < 40; ++i)
            controller->Move({0.1f, -0.1f, 0});
        float height = controller->transform().position().y;
        // On the floor the centre is at about 1, so more than 1.5 means a climb of half a unit,
        // and less than 1.1 means practically none.
        if (angle < 45.0f)
            EXPECT_GT(height, 1.5f) << "walked up the ramp";
        else
            EXPECT_LT(height, 1.1f) << "kept at the foot of the ramp";
        Object::Destroy(ramp);
        Object::Destroy(&controller->object());
        runtime->Step(0.0f);
    }
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
    Floor();
    CharacterController* controller = Walker({0, 0, 0}, 0.01f);
    runtime->Step(0.02f);
    controller->Move({0.1f, 0, 0});
    // 0.1 units in a frame of 0.02 s make 5 units per second.
    ExpectNear(controller->velocity(), {5, 0, 0}, 1e-3f);
    runtime->clock().SetTimeScale(0.0f);
    runtime->Step(0.02f);
    controller->Move({0.1f, 0, 0});
    // A time scale of 0 gives a frame time of 0, by which the motion cannot be divided, so the
    // velocity is reported as zero.
    EXPECT_EQ(controller->velocity(), Vec3(0)) << "zero while paused";
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUntilGrounded) {
    Floor();
    CharacterController* controller = Walker({0, 0, 0}, 1.0f);
    bool grounded = false;
    int frames = 0;
    // The limit of 100 frames ends the loop if the controller never lands; the checks below then
    // fail instead of the test hanging.
    while (!grounded && frames < 100) {
        runtime->Step(0.02f);
        // Takes a speed and not a displacement, and adds the fall itself. The 5 in y would carry
        // the capsule upwards if it were used.
        grounded = controller->SimpleMove({1, 5, 0});
        ++frames;
    }
    EXPECT_TRUE(grounded);
    // From rest, 9.81 m/s² takes about 0.45 s to fall one unit: some 22 frames of 0.02 s.
    EXPECT_NEAR(frames, 22, 2);
    EXPECT_NEAR(controller->transform().position().y, 1.01f, 2e-3f) << "the y of the speed is ignored";
}

TEST_F(CharacterControllerTest, ARigidbodyOnAControllerNeverMovesIt) {
    Floor();
    CharacterController* controller = Walker({0, 0, 0}, 2.0f);
    controller->object().AddComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i)
        runtime->Step(1.0f / 60.0f);
    // Compared exactly: sixty steps with a Rigidbody attached must leave the position at its
    // starting height of 1 + 2 = 3.
    EXPECT_EQ(controller->transform().position(), Vec3(0, 3, 0))
        << "no gravity: the controller owns the motion";
    // Move still works with the Rigidbody attached: of the 5 units asked for, the floor allows
    // 1.99.
    controller->Move({0, -5, 0});
    EXPECT_NEAR(controller->transform().position().y, 1.01f, 2e-3f);
}

TEST_F(CharacterControllerTest, MotionsAndPlacesThatAreNotFiniteAreRefused) {
    Floor();
    CharacterController* controller = Walker({0, 0, 0}, 0.01f);
    const float nan = std::nanf("");
    EXPECT_EQ(controller->Move({nan, 0, 0}), CollisionFlags::None);
    // Compared exactly, since a refused motion must not shift the capsule even by the usual gap.
    EXPECT_EQ(controller->transform().position(), Vec3(0, 1.01f, 0));
    EXPECT_TRUE(LogContains("CharacterController on 'Player': a motion that is not finite is ignored"));

    BoxCollider* wall = Box("Wall", {3, 1, 0}, {1, 2, 4});
    wall->transform().SetPosition({nan, 1, 0});
    // Two steps with the bad transform, because the log line is expected once and not once per
    // frame.
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    auto hit = Physics::Raycast({0, 1, 0}, {1, 0, 0});
    ASSERT_TRUE(hit) << "the wall stays where it was";
    // The wall's near face is still at 3 − 0.5 = 2.5. The ray starts inside the player's capsule,
    // which is not reported as a hit.
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
    EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(),
                         "Collider on 'Wall': its transform is not finite; it stays where it was"),
              1);
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
    // No floor is needed, because no frame is stepped and the refused move leaves the capsule
    // exactly at its starting place.
    CharacterController* controller = Walker({0, 0, 0});
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(controller->transform().position(), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace physics_test
