/*
 * Drops a health item and steps time by hand to pin three things: its bob above the floor beneath
 * it, its spin in fixed time steps, and that it stays when an enemy, or a player outside a battle,
 * overlaps it. The first stepped frame runs the item's Start, so the timing tests take it before
 * measuring.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleWorld.hpp"
#include "engine/Collider.hpp"

namespace {

using namespace Dreadkin;
using waves_test::ItemWorld;
using waves_test::MakeFloor;

class ItemScriptTest : public ItemWorld {
protected:
    ItemScript* Drop(const engine::Vec3& at) {
        engine::Object* item = engine::Object::Instantiate(runtime->resources().GetTemplate("HealthItem"), at,
                                                           engine::Quaternion::Identity);
        return item->GetComponent<ItemScript>();
    }
};

// A raised block stands in for a slope: the bob follows the floor under the item, not the map's height.
TEST_F(ItemScriptTest, BobsBetweenOneAndOneTwoAboveTheFloorBelowIt) {
    MakeFloor(*runtime, {5, 10001.6f, 0}, {2, 1, 2});  // top at 10002.1
    struct Case {
        engine::Vec3 at;
        float floor;
    };
    // Both items start 1 above their own floor; the block spans x 4 to 6, so x = -5 is over the
    // common floor.
    const Case cases[] = {{{5, 10003.1f, 0}, 10002.1f}, {{-5, 10001.1f, 0}, 10000.1f}};
    for (const Case& c : cases) {
        ItemScript* item = Drop(c.at);
        StepFrames(1, 0.03f);
        EXPECT_FLOAT_EQ(item->FloorY(), c.floor);
        float lowest = 1e9f, highest = -1e9f;
        int flips = 0;
        bool up = item->MovingUp();
        for (int frame = 0; frame < 400; ++frame) {  // 12 s: legs of 1 s
            StepFrames(1, 0.03f);
            const float y = item->transform().position().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            if (item->MovingUp() != up) ++flips;
            up = item->MovingUp();
        }
        EXPECT_NEAR(lowest, c.floor + 1.0f, 2e-3f);
        EXPECT_NEAR(highest, c.floor + 1.2f, 2e-3f);
        // 400 frames of 0.03 s hold 12 legs of 1 s; rounding decides whether the last turn falls
        // inside the run.
        EXPECT_GE(flips, 11);
        EXPECT_LE(flips, 12);
    }
}

TEST_F(ItemScriptTest, SpinsAndStepsEveryThreeHundredths) {
    ItemScript* item = Drop({0, 10001.1f, 0});
    item->enableUpandDown = false;
    StepFrames(1, 0.02f);  // Start, and 0.02 s gathered: no step yet
    EXPECT_FLOAT_EQ(item->transform().eulerAngles().y, 0.0f);
    StepFrames(1, 0.02f);  // 0.04 s gathered: one step
    EXPECT_NEAR(item->transform().eulerAngles().y, 1.8f, 1e-3f);
    StepFrames(48, 0.02f);
    // 50 frames with a step every second one make 25 steps of 1.8 degrees. The gathered time
    // restarts at each step; carrying the remainder over would give about 33 steps and 59 degrees.
    EXPECT_NEAR(item->transform().eulerAngles().y, 45.0f, 1.0f);
    EXPECT_FLOAT_EQ(item->transform().position().y, 10001.1f) << "no bob when it is off";
}

TEST_F(ItemScriptTest, OnlyThePlayerLayerTakesIt) {
    ItemScript* item = Drop({0, 10001.1f, 0});
    engine::Object* passer = engine::Object::Create("Zombie");
    passer->SetLayer(PhysicsLayer::ENEMY);
    passer->AddComponent<engine::BoxCollider>();
    passer->transform().SetPosition({0, 10001.1f, 0});
    StepFrames(10);
    EXPECT_FALSE(item->destroyRequested());
    // Outside a battle there is nobody to take it either.
    passer->SetLayer(PhysicsLayer::PLAYER);
    // Moved away first, so that coming back is a new contact on the player layer.
    passer->transform().SetPosition({0, 10008, 0});
    StepFrames(2);
    passer->transform().SetPosition({0, 10001.1f, 0});
    StepFrames(2);
    EXPECT_FALSE(item->destroyRequested());
}

}  // namespace
