/*
 * Steps the physics world and checks the enter, stay and exit events that overlapping colliders
 * receive. Zone builds a trigger box whose event log names the other object, as in "enter:Ball",
 * and the tests compare those logs in order or by count. Overlaps are noticed during a step, so a
 * change made by code needs a step after it before its event can be expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    EventLog* Zone(const Vec3& position, const Vec3& size) {
        BoxCollider* zone = Box("Zone", position, size, 20);
        zone->SetIsTrigger(true);
        return zone->object().AddComponent<EventLog>();
    }
};

TEST_F(TriggerTest, ABodyPassingThroughGetsOneEnterAndOneExit) {
    EventLog* zone = Zone({0, 0, 0}, {4, 1, 4});
    Object* ball = Place("Ball", {0, 3, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<EventLog>();
    // Runs 1.5 seconds. The ball overlaps the zone while its centre is between y = 0.75 and -0.75,
    // its radius added to the zone's half height, and must end well below that.
    for (int i = 0; i < 90; ++i)
        runtime->Step(1.0f / 60.0f);
    ASSERT_LT(ball->transform().position().y, -2.0f) << "fell through";

    EXPECT_EQ(zone->Count("enter:Ball"), 1);
    EXPECT_EQ(zone->Count("exit:Ball"), 1);
    EXPECT_GT(zone->Count("stay:Ball"), 0);
    EXPECT_EQ(zone->events.front(), "enter:Ball");
    EXPECT_EQ(zone->events.back(), "exit:Ball");
    std::vector<std::string> mirrored;
    // Keeps the part before the colon and swaps the name, so "enter:Ball" becomes "enter:Zone",
    // the ball's view of the same event.
    for (const std::string& e : zone->events)
        mirrored.push_back(e.substr(0, e.find(':')) + ":Zone");
    EXPECT_EQ(ballLog->events, mirrored) << "both sides hear the same events";
    EXPECT_EQ(ballLog->Count("collision:Zone"), 0) << "a trigger is no obstacle";
}

TEST_F(TriggerTest, StayComesOncePerStep) {
    EventLog* zone = Zone({0, 0, 0}, {2, 2, 2});
    Ball("Item", {0, 0, 0}, 0.3f);
    runtime->Step(0.02f);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Item"}));
    // A frame of 0.06 holds three physics steps of 0.02, hence three stays. The step that brought
    // the enter brought no stay of its own.
    runtime->Step(0.06f);
    EXPECT_EQ(zone->Count("stay:Item"), 3);
}

TEST_F(TriggerTest, ControllersAndCollidersMovedByCodeEnterAndLeave) {
    EventLog* zone = Zone({5, 1, 0}, {2, 2, 2});
    Floor();
    Object* player = Place("Player", {0, 1.01f, 0}, 8);
    auto* controller = player->AddComponent<CharacterController>();
    SphereCollider* crate = Ball("Crate", {5, 1, 10}, 0.5f);

    // Twenty moves of 0.5 take the player from x = 0 to 10, right through the zone between x = 4
    // and 6. The small downward part presses it onto the floor.
    for (int i = 0; i < 20; ++i) {
        controller->Move({0.5f, -0.1f, 0});
        runtime->Step(1.0f / 60.0f);
    }
    // The crate has no Rigidbody and jumps in and out. Without the step between the two jumps the
    // overlap would never be seen.
    crate->transform().SetPosition({5, 1, 0});
    runtime->Step(1.0f / 60.0f);
    crate->transform().SetPosition({5, 1, 10});
    runtime->Step(1.0f / 60.0f);

    EXPECT_EQ(zone->Count("enter:Player"), 1);
    EXPECT_EQ(zone->Count("exit:Player"), 1);
    EXPECT_EQ(zone->Count("enter:Crate"), 1);
    EXPECT_EQ(zone->Count("exit:Crate"), 1);
    EXPECT_EQ(zone->Count("enter:Floor"), 0) << "touching faces do not overlap";
}

TEST_F(TriggerTest, AColliderThatStopsCountingLeavesWithoutExit) {
    EventLog* zone = Zone({0, 0, 0}, {2, 2, 2});
    SphereCollider* item = Ball("Item", {0, 0, 0}, 0.3f);
    runtime->Step(0.02f);
    ASSERT_EQ(zone->Count("enter:Item"), 1);

    // Going inactive ends the overlap silently, and coming back gives the second enter. Disabling
    // just the collider then ends it silently again.
    item->object().SetActive(false);
    runtime->Step(0.02f);
    item->object().SetActive(true);
    runtime->Step(0.02f);
    item->SetEnabled(false);
    runtime->Step(0.02f);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Item", "enter:Item"}))
        << "dropped without exit; counting again is a fresh enter";

    // Enabling brings the third enter, and destroying the object while it is inside must not bring
    // an exit either.
    item->SetEnabled(true);
    runtime->Step(0.02f);
    Object::Destroy(&item->object());
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    EXPECT_EQ(zone->Count("exit:Item"), 0);
    EXPECT_EQ(zone->Count("enter:Item"), 3);
}

// Kept outside the component because the item is gone by the time the test reads it. It outlives a
// test, so it is set to 0 before stepping.
int gTaken = 0;

// The pick-up pattern: the item destroys itself when the player enters it.
class PickUp : public Behaviour {
public:
    using Behaviour::Behaviour;
    void OnTriggerEnter(Collider& other) override {
        // Ignores anything that is not on layer 8, so both balls must be put on that layer to
        // count as players.
        if (other.object().layer() != 8) return;
        ++gTaken;
        Object::Destroy(&object());
    }
};

TEST_F(TriggerTest, ATriggerDestroyedByItsEnterHearsNothingMore) {
    BoxCollider* item = Box("Item", {0, 0, 0}, {1, 1, 1}, 20);
    item->SetIsTrigger(true);
    item->object().AddComponent<PickUp>();
    // Turns false once the object is destroyed, which a raw pointer could not show.
    Handle<Object> handle = &item->object();
    Ball("Player", {0, 0, 0}, 0.5f)->object().SetLayer(8);
    Ball("Other", {0.2f, 0, 0}, 0.5f)->object().SetLayer(8);
    gTaken = 0;
    runtime->Step(0.06f);  // three steps in one frame
    EXPECT_EQ(gTaken, 1) << "taken once, though two players stood in it for three steps";
    EXPECT_FALSE(handle);
}

TEST_F(TriggerTest, TriggersMeetEachOtherButNotTheirOwnObject) {
    EventLog* zone = Zone({0, 0, 0}, {2, 2, 2});
    // A second collider on the zone's own object: were colliders of one object paired, an
    // "enter:Zone" would appear in the log.
    zone->object().AddComponent<SphereCollider>();
    BoxCollider* beam = Box("Beam", {0.5f, 0, 0}, {1, 0.2f, 0.2f});
    beam->SetIsTrigger(true);
    runtime->Step(0.02f);
    // One pair per two colliders: the beam meets the zone's box and its ball, never the zone itself.
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Beam", "enter:Beam"}));
}

}  // namespace
}  // namespace physics_test
