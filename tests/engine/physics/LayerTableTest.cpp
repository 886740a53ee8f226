/*
 * Checks the table that says which of the 32 collision layers meet, whether its pairs are set by
 * code or read from a JSON file. The helpers turn two layer numbers into a small scene, step the
 * runtime and return one measured fact: a height, a distance walked, or whether a trigger fired.
 * Tests with several cases restart the runtime for each one, then part their layers before any
 * object is built. The file tests instead swap in a runtime rooted in a scratch folder and load
 * the table through its world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The helpers create objects under fixed names in the current runtime, so a test that uses one in
// a loop calls Restart() before each round.
class LayerTableTest : public PhysicsFixture {
protected:
    // A ball of `layer` dropped from 2 units onto a floor of layer `floorLayer`: where it is after 1.5 s.
    float DropOnto(int layer, int floorLayer) {
        // The slab is 1 thick and centred at y = -0.5, which puts its top face at 0. A ball of
        // radius 0.25 at rest on it has its centre at 0.25.
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, floorLayer);
        Object* ball = Place("Ball", {0, 2, 0}, layer);
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        ball->AddComponent<Rigidbody>();
        StepFrames(90);
        return ball->transform().position().y;
    }
    // A capsule of `layer` walked 4 units along x through a box of `wallLayer` standing at x = 2.
    float WalkThrough(int layer, int wallLayer) {
        Floor();
        Box("Wall", {2, 1, 0}, {0.5f, 2, 4}, wallLayer);
        Object* walker = Place("Walker", {0, 1.01f, 0}, layer);
        auto* controller = walker->AddComponent<CharacterController>();
        for (int i = 0; i < 40; ++i) {
            // Forty moves of 0.1 make the 4 units. The small downward part keeps pressing the
            // walker onto the floor as it goes.
            controller->Move({0.1f, -0.01f, 0});
            StepFrames(1);
        }
        return walker->transform().position().x;
    }
    // A trigger of `triggerLayer` over a collider of `layer`: whether the trigger heard it enter.
    bool TriggerMeets(int triggerLayer, int layer) {
        BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, triggerLayer);
        zone->SetIsTrigger(true);
        auto* log = zone->object().AddComponent<EventLog>();
        // Both boxes are centred on the origin and neither has a Rigidbody, so the enter has to
        // come from the overlap alone. The log is attached before the first step and so can't miss
        // it.
        Box("Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, layer);
        StepFrames(2);
        // Exactly one: a repeated enter for the same overlap would count as a failure too.
        return log->Count("enter:Item") == 1;
    }
    void Apart(int a, int b) { world().SetLayersMeet(a, b, false); }
};

TEST_F(LayerTableTest, EveryLayerMeetsEveryOtherUntilToldOtherwise) {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ASSERT_TRUE(world().LayersMeet(a, b)) << a << " " << b;
    // One call must show in both orders and through both the world and the static functions, while
    // 18 with 15 and 8 with itself stay as they were.
    Apart(18, 8);
    EXPECT_FALSE(world().LayersMeet(18, 8));
    EXPECT_FALSE(world().LayersMeet(8, 18)) << "symmetric";
    EXPECT_FALSE(Physics::LayersMeet(8, 18));
    EXPECT_TRUE(world().LayersMeet(18, 15));
    EXPECT_TRUE(world().LayersMeet(8, 8));
    // Given in the opposite order and through the static function, then read from the world: both
    // ways reach the same table entry.
    Physics::SetLayersMeet(8, 18, true);
    EXPECT_TRUE(world().LayersMeet(18, 8));
}

TEST_F(LayerTableTest, ABodyRestsOnlyOnALayerItMeets) {
    struct Case {
        int ball, ground;
        bool rests;
    };
    // Layers 18 and 9 each belong to a parted pair, yet 18 still rests on 15 and 9 on 9. Parting
    // touches one pair, not a whole layer.
    const Case cases[] = {{18, 15, true}, {18, 8, false}, {0, 9, false}, {9, 9, true}, {0, 0, true}};
    for (const Case& c : cases) {
        Restart();
        Apart(18, 8);
        Apart(0, 9);
        const float y = DropOnto(c.ball, c.ground);
        // Unstopped, the ball falls about 11 units in 1.5 s, from 2 to about -9, so the limit of
        // -2 lies far from both outcomes.
        if (c.rests)
            EXPECT_NEAR(y, 0.25f, 0.05f) << c.ball << " on " << c.ground;
        else
            EXPECT_LT(y, -2.0f) << c.ball << " through " << c.ground;
    }
}

TEST_F(LayerTableTest, TwoBodiesOfLayersThatDoNotMeetPassThroughEachOther) {
    Apart(0, 9);
    Object* lower = Place("Lower", {0, 0, 0}, 9);
    lower->AddComponent<SphereCollider>()->SetRadius(0.5f);
    lower->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Object* falling = Place("Falling", {0, 2, 0}, 0);
    falling->AddComponent<SphereCollider>()->SetRadius(0.25f);
    falling->AddComponent<Rigidbody>();
    auto* log = falling->AddComponent<EventLog>();
    // In one second the ball falls nearly 5 units, to about -3. Had the layers met, the kinematic
    // sphere would have held it with its centre near 0.5 + 0.25 = 0.75.
    StepFrames(60);
    EXPECT_LT(falling->transform().position().y, -1.0f);
    EXPECT_EQ(log->Count("collision:Lower"), 0);
}

TEST_F(LayerTableTest, AControllerWalksThroughOnlyWhatItsLayerDoesNotMeet) {
    struct Case {
        int walker, wall;
        bool blocked;
    };
    // 8 and 9 are both parted from 18 but not from each other, so 8 against 9 must still be
    // blocked.
    const Case cases[] = {{8, 18, false}, {8, 9, true}, {9, 18, false}, {18, 11, true}};
    for (const Case& c : cases) {
        Restart();
        Apart(18, 8);
        Apart(18, 9);
        const float x = WalkThrough(c.walker, c.wall);
        // The wall is 0.5 wide at x = 2, so its near face is at 1.75 and a blocked walker stays
        // short of 1.8. One that passes must cover the full 4 units to within 0.001, so even a
        // brief catch on the wall fails.
        if (c.blocked)
            EXPECT_LT(x, 1.8f) << c.walker << " against " << c.wall;
        else
            EXPECT_NEAR(x, 4.0f, 1e-3f) << c.walker << " through " << c.wall;
    }
}

TEST_F(LayerTableTest, ATriggerHearsOnlyTheLayersItMeets) {
    struct Case {
        int trigger, other;
        bool meets;
    };
    // The pair 20 and 9 is tried with either one as the trigger, and 21 is parted from itself.
    // Layer 9, unheard by 20, is still heard by 21.
    const Case cases[] = {{20, 8, true}, {20, 9, false}, {9, 20, false},
                          {21, 9, true}, {21, 8, false}, {21, 21, false}};
    for (const Case& c : cases) {
        Restart();
        Apart(20, 9);
        Apart(21, 8);
        Apart(21, 21);
        EXPECT_EQ(TriggerMeets(c.trigger, c.other), c.meets) << c.trigger << " and " << c.other;
    }
}

TEST_F(LayerTableTest, RaysKeepTheMasksTheyAreGiven) {
    // A ray goes by its mask and not by the table: with 0 and 18 parted, the mask holding bit 18
    // still finds the box, and the one holding bit 9 finds nothing.
    Apart(0, 18);
    Box("Corpse", {0, 0, 5}, {1, 1, 1}, 18);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, 1 << 18));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, 1 << 9));
}

TEST_F(LayerTableTest, AnObjectThatChangesLayerLeavesThePairsItNoLongerMeets) {
    Apart(18, 8);
    Apart(18, 9);
    Floor();
    // A body standing on the floor beside a player, as an enemy does, then dead.
    Object* body = Place("Body", {2, 1, 0}, 9);
    body->AddComponent<CapsuleCollider>()->SetHeight(2.0f);
    body->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    // The capsules have the default radius of 0.5, so standing 1.2 apart leaves a gap of 0.2 and
    // they settle without touching.
    Object* other = Place("Other", {2, 1, 1.2f}, 9);
    other->AddComponent<CapsuleCollider>()->SetHeight(2.0f);
    other->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    StepFrames(30);
    const Vec3 before = body->transform().position();
    // The change comes while the body is resting on the floor. Layer 18 still meets the floor's
    // layer 15, so that contact has to survive while the pair with layer 9 goes.
    body->SetLayer(18);
    other->transform().SetPosition(before);  // now inside the body: no push either way
    StepFrames(30);
    EXPECT_LT(Vector3::Distance(body->transform().position(), before), 0.05f);
    EXPECT_NEAR(body->transform().position().y, before.y, 0.05f) << "still on the floor";
    EXPECT_LT(Vector3::Distance(other->transform().position(), before), 0.05f);

    Object* walker = Place("Walker", {0, 1.01f, 0}, 8);
    auto* controller = walker->AddComponent<CharacterController>();
    // Body and Other now share one spot. The walker's layer 8 is parted from 18, so only Other,
    // still on 9, can stop it.
    for (int i = 0; i < 40; ++i) {
        controller->Move({0.1f, -0.01f, 0});
        StepFrames(1);
    }
    EXPECT_LT(walker->transform().position().x, 1.8f) << "the live one still stops it";

    // The two swap layers without moving, so this time only the body that went from 9 to 18 and
    // back can stop the walker. That shows a pair once dropped is taken up again.
    body->SetLayer(9);
    other->SetLayer(18);
    walker->transform().SetPosition({0, 1.01f, 0});
    StepFrames(1);
    for (int i = 0; i < 40; ++i) {
        controller->Move({0.1f, -0.01f, 0});
        StepFrames(1);
    }
    EXPECT_LT(walker->transform().position().x, 1.8f) << "back on the enemy layer, the body stops it again";
}

class LayerTableFileTest : public LayerTableTest {
protected:
    // A runtime whose only asset root is a scratch folder holding `text` as settings/Layers.json.
    bool Load(const std::string& text) {
        std::filesystem::create_directories(scratch.path() / "settings");
        // Each call overwrites the same file, so one test can load several texts in turn.
        test_support::WriteWholeFile(scratch.path() / "settings" / "Layers.json", text);
        // The old runtime is destroyed first. A plain assignment would build the new one while the
        // old was still alive.
        runtime.reset();
        RuntimeOptions options = Options();
        options.assetRoots = {scratch.path().string()};
        runtime = std::make_unique<Runtime>(options);
        return world().LoadLayerTable("settings/Layers.json");
    }
    test_support::ScratchFolder scratch;
};

TEST_F(LayerTableFileTest, ARowListsWhatItsLayerMeetsAndUnnamedLayersMeetEverything) {
    ASSERT_TRUE(Load(R"({
        "layers": {"Player": 8, "Enemy": 9, "Wall": 11, "DeadBody": 18},
        "meets": {
            "Player":   ["Enemy", "Wall"],
            "Enemy":    ["Player", "Enemy", "Wall"],
            "DeadBody": ["Wall"]
        }
    })"));
    struct Case {
        int a, b;
        bool meets;
    };
    // 8 and 18 part because neither row lists the other, and 8 parts from itself because "Player"
    // leaves itself out. Wall has a name but no row, so 11 meets 11, and layers without a name,
    // such as 0, 3 and 31, meet even those that have a row.
    const Case cases[] = {{8, 9, true},   {8, 11, true},  {8, 18, false},  {18, 8, false},
                          {9, 18, false}, {18, 11, true}, {18, 18, false}, {8, 8, false},
                          {11, 11, true}, {0, 18, true},  {3, 8, true},    {31, 31, true}};
    for (const Case& c : cases)
        EXPECT_EQ(world().LayersMeet(c.a, c.b), c.meets) << c.a << " and " << c.b;
    // A named layer without a row, like Wall, is no reason for a message.
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
    EXPECT_NEAR(WalkThrough(8, 18), 4.0f, 1e-3f) << "read at start, it rules the world's pairs";
}

TEST_F(LayerTableFileTest, BadEntriesAreLoggedAndLeaveTheirPairsMeeting) {
    ASSERT_TRUE(Load(R"({
        "layers": {"Player": 8, "Enemy": 9, "Sky": 40, "Again": 8},
        "meets": {
            "Player": ["Player", "Ghost"],
            "Enemy":  ["Enemy", "Player"],
            "Nobody": []
        }
    })"));
    // "Player" leaves out "Enemy" but "Enemy" lists "Player". A pair parts only when both rows
    // leave it out, so this one keeps meeting and is logged.
    EXPECT_TRUE(world().LayersMeet(8, 9)) << "only one row leaves the other out";
    // The whole list is compared, so wording and order both count: layer names first, then the
    // rows, then the disagreement between rows. Loading still succeeds with all of these.
    const std::vector<std::string> expected = {
        "Layers.json: layer \"Sky\" is not a whole number within 0..31; it is left out",
        "Layers.json: layer 8 is named both \"Player\" and \"Again\"; \"Again\" is left out",
        "Layers.json: the row of \"Player\" lists \"Ghost\", which is not a named layer",
        "Layers.json: \"meets\" has a row for \"Nobody\", which is not a named layer",
        "Layers.json: the row of \"Player\" leaves out \"Enemy\" but the row of \"Enemy\" does not; they "
        "meet",
    };
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(LayerTableFileTest, AMissingOrBrokenFileLeavesEveryLayerMeeting) {
    // The three texts fail at different depths: not JSON at all, JSON that is not an object, and
    // an object without "layers". Each Load() makes a new runtime, so one line is expected every
    // time.
    for (const char* text : {"{ not json", "[1, 2]", R"({"meets": {}})"}) {
        Load(text);
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                ASSERT_TRUE(world().LayersMeet(a, b)) << text;
        EXPECT_EQ(LogLines().size(), 1u) << text;
    }
    // This runs in the runtime left by the last text, whose log already holds a line, hence back()
    // and not a count.
    EXPECT_FALSE(world().LoadLayerTable("settings/None.json"));
    EXPECT_EQ(LogLines().back(), "settings/None.json: not found; every layer meets every other");
}

}  // namespace
}  // namespace physics_test
