/*
 * Tests ObjectPool against a runtime whose clock moves only when a test steps it. Init fills a
 * folder object with inactive copies of a template, CreateObject activates the first free copy or
 * adds one, and DeleteObject and AutoDestruct deactivate copies so that they can be handed out
 * again. A copy's active flag thus marks it as in use, and its creation time decides when
 * AutoDestruct puts it away.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.hpp"
#include "core/ObjectPool.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace Dreadkin;
using engine::Object;
namespace Quaternion = engine::Quaternion;
using engine::Vec3;

class ObjectPoolTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The Animation component lets HasAnimation be checked, and the child shows whether
        // switching a copy on or off reaches below its root.
        runtime->resources().AddTemplate("Blood", [](engine::Runtime& rt) {
            Object* root = rt.CreateObject("Blood");
            root->AddComponent<engine::Animation>();
            Object* child = rt.CreateObject("Drop");
            child->transform().SetParent(&root->transform());
            return root;
        });
        // Two copies, each with a life of 0.4 seconds.
        pool.Init("HitBlood", runtime->resources().GetTemplate("Blood"), 2, 0.4f);
    }
    // Step takes a duration, so the target time is turned into the difference from now; the times
    // given within a test must therefore rise.
    void StepTo(float t) { runtime->Step(t - runtime->clock().time()); }
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, InitMakesInactiveCopiesUnderTheFolder) {
    ASSERT_EQ(pool.Count(), 2u);
    ASSERT_NE(pool.FolderObject(), nullptr);
    EXPECT_EQ(pool.FolderObject()->name(), "HitBlood");
    EXPECT_TRUE(pool.HasAnimation());
    for (std::size_t i = 0; i < 2; ++i) {
        Object* copy = pool.ObjectAt(i);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_FALSE(copy->transform().GetChild(0)->object().activeSelf()) << "children too";
        EXPECT_EQ(copy->transform().parent(), &pool.FolderObject()->transform());
        EXPECT_FLOAT_EQ(pool.CreatedTimeAt(i), 0.0f);
    }
}

TEST_F(ObjectPoolTest, CopiesAreReusedFirstFreeAndThePoolGrowsWhenAllAreOut) {
    StepTo(1.0f);
    Object* a = pool.CreateObject(Vec3(1, 0, 0), Quaternion::Identity);
    Object* b = pool.CreateObject(Vec3(2, 0, 0), Quaternion::Identity);
    EXPECT_EQ(a, pool.ObjectAt(0));
    EXPECT_EQ(b, pool.ObjectAt(1));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(a->transform().GetChild(0)->object().activeSelf());
    EXPECT_EQ(a->transform().position(), Vec3(1, 0, 0));

    StepTo(1.5f);
    // Both copies are out, so this call has to grow the pool. It also uses the overload taking a
    // direction in place of a rotation.
    Object* c = pool.CreateObject(Vec3(3, 0, 0), Vec3(1, 0, 0));
    ASSERT_EQ(pool.Count(), 3u);
    EXPECT_EQ(c->name(), a->name());
    EXPECT_EQ(c->transform().parent(), &pool.FolderObject()->transform());
    EXPECT_EQ(c->transform().position(), Vec3(3, 0, 0));
    EXPECT_NEAR(c->transform().forward().x, 1.0f, 1e-5f) << "turned to look along the direction";
    EXPECT_FLOAT_EQ(pool.CreatedTimeAt(2), 1.5f);

    // With b the only inactive copy of three, the next call must return it and leave the count at
    // 3.
    pool.DeleteObject(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.CreateObject(Vec3(0), Quaternion::Identity), b) << "the first free copy comes back";
    EXPECT_EQ(pool.Count(), 3u);
}

TEST_F(ObjectPoolTest, AutoDestructPutsAwayCopiesStrictlyOlderThanTheirLife) {
    StepTo(1.0f);
    Object* a = pool.CreateObject(Vec3(0), Quaternion::Identity);
    StepTo(1.25f);
    Object* b = pool.CreateObject(Vec3(0), Quaternion::Identity);
    // Now a is 0.4 old, which equals its life, and b only 0.15.
    StepTo(1.4f);
    pool.AutoDestruct();
    EXPECT_TRUE(a->activeSelf()) << "exactly its life is not past it";
    // At 1.5 the ages are 0.5 and 0.25, so only a has outlived the 0.4.
    StepTo(1.5f);
    pool.AutoDestruct();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a->transform().GetChild(0)->object().activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.Count(), 2u) << "nothing is destroyed";
}

TEST_F(ObjectPoolTest, AnEmptyOrUninitialisedPoolAnswersNull) {
    ObjectPool never;
    EXPECT_EQ(never.CreateObject(Vec3(0), Quaternion::Identity), nullptr);
    EXPECT_TRUE(LogContains("ObjectPool : no copies to hand out"));
    ObjectPool empty;
    // Without a template there is nothing to copy, so the three requested copies are not made and
    // the pool cannot grow later either; CreateObject answers null and logs it.
    empty.Init("Empty", nullptr, 3, 1.0f);
    EXPECT_TRUE(LogContains("ObjectPool Empty: no template"));
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.CreateObject(Vec3(0), Quaternion::Identity), nullptr);
    EXPECT_TRUE(LogContains("ObjectPool Empty: no copies to hand out"));
}

}  // namespace
