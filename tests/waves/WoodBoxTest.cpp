/*
 * Breaks wooden boxes and checks what they leave behind and how they fall. The tests build their
 * boxes through one helper, which gives them loot that can only be gold, then drive them by direct
 * hits or by stepping frames, and count or inspect the objects that result. Heights lie just above
 * 10000 because the floor is there, and 60 frames make one second.
 */
#include <gtest/gtest.h>

#include "BattleWorld.hpp"
#include "engine/Mesh.hpp"
#include "engine/Renderer.hpp"
#include "engine/Rigidbody.hpp"
#include "waves/LootManagerScript.hpp"
#include "waves/WoodBoxScript.hpp"

namespace {

using namespace Dreadkin;
using waves_test::ItemWorld;

class WoodBoxTest : public ItemWorld {
protected:
    WoodBoxScript* Box(const engine::Vec3& at) {
        engine::Object* box = engine::Object::Create("WoodBox");
        box->SetTag("WoodBox");
        box->SetLayer(PhysicsLayer::WOODBOX);
        box->transform().SetPosition(at);
        box->AddComponent<engine::BoxCollider>();
        box->AddComponent<engine::Rigidbody>();
        box->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive("Cube"));
        box->AddComponent<engine::MeshRenderer>();
        auto* loot = box->AddComponent<LootManagerScript>();
        loot->itemTables = {ItemType::Gold};
        // A rate of 1 for the only item makes each roll drop gold, so the tests can count GoldItem
        // objects exactly.
        loot->rateTables = {1.0f};
        return box->AddComponent<WoodBoxScript>();
    }
};

TEST_F(WoodBoxTest, BreaksOnceItsTenHitPointsAreSpent) {
    struct Case {
        std::vector<float> hits;
        bool broken;
    };
    const Case cases[] = {
        {{10}, true},    {{5, 5}, true},       {{4}, false},
        {{9.5f}, false}, {{3, 3, 3, 3}, true}, {{10, 10, 10}, true},
    };
    float x = -30;
    for (const Case& c : cases) {
        // Steps of 6 from -30 put the six boxes at x = -24 to 6, clear of one another.
        WoodBoxScript* box = Box({x += 6, 10000.6f, 4});
        StepFrames(1);
        for (float damage : c.hits)
            box->OnHit(damage);
        EXPECT_EQ(box->Broken(), c.broken) << c.hits.size() << " hits";
        EXPECT_EQ(box->object().destroyRequested(), c.broken);
    }
    // The last case's box has only asked to be destroyed; this frame removes it before the
    // counting. The two boxes left are those hit for 4 and for 9.5.
    StepFrames(1);
    // One debris and one loot roll per broken box, however many hits it took.
    EXPECT_EQ(All("Debris").size(), 4u);
    EXPECT_EQ(All("GoldItem").size(), 4u);
    EXPECT_EQ(All("WoodBox").size(), 2u);
}

TEST_F(WoodBoxTest, DebrisWhereItStoodAndLootOnTheFloorBelow) {
    WoodBoxScript* box = Box({3, 10000.6f, 4});
    box->OnHit(10);  // before its first frame
    ASSERT_EQ(All("Debris").size(), 1u);
    EXPECT_EQ(All("Debris")[0]->transform().position(), engine::Vec3(3, 10000.6f, 4));
    ASSERT_EQ(All("GoldItem").size(), 1u);
    EXPECT_EQ(All("GoldItem")[0]->transform().position(), engine::Vec3(3, 10001.1f, 4));
}

TEST_F(WoodBoxTest, FloatsHiddenUpHighForTwentySecondsThenFalls) {
    WoodBoxScript* box = Box({0, 10040, 0});
    auto* body = box->object().GetComponent<engine::Rigidbody>();
    auto* renderer = box->object().GetComponent<engine::Renderer>();
    StepFrames(1);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(renderer->enabled()) << "above 10030.1";
    StepFrames(1190);  // 19.85 s
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(box->transform().position().y, 10040.0f);
    // 1 + 1190 + 20 = 1211 frames, or 20.18 s, just past the twenty seconds of floating.
    StepFrames(20);
    EXPECT_TRUE(body->useGravity());
    StepFrames(300);
    EXPECT_LT(box->transform().position().y, 10030.1f);
    EXPECT_GT(box->transform().position().y, 10000.0f) << "the floor holds it";
    EXPECT_TRUE(renderer->enabled());
}

}  // namespace
