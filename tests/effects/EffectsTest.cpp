#include <gtest/gtest.h>

#include "RuntimeFixture.hpp"
#include "effects/BodyExplodeScript.hpp"
#include "effects/EffectsRegistration.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"

namespace {

using test_support::RuntimeFixture;

class EffectsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Dreadkin::RegisterEffectsKinds(runtime->content());
    }
};

TEST_F(EffectsTest, RemoveTimerEndsItsObjectStrictlyAfterItsLife) {
    engine::Object* effect = runtime->CreateObject("Blood");
    effect->AddComponent<RemoveTimerScript>()->life = 0.5f;
    engine::Handle<engine::Object> handle(effect);
    StepFrames(1, 0.25f);  // starts at 0.25
    StepFrames(2, 0.25f);  // 0.75: exactly its life has passed
    EXPECT_TRUE(handle);
    StepFrames(1, 0.25f);
    EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, TheShippedEffectsRemoveThemselves) {
    struct Case {
        const char* name;
        float life;
    };
    const Case cases[] = {{"HitBlood", 0.4f},         {"DeadBlood", 1.0f},       {"DeadFloorBlood", 10.0f},
                          {"DeadFloorBlood2", 10.0f}, {"BoomerExplosion", 1.0f}, {"SalivaExplosion", 0.5f},
                          {"NurseSaliva", 3.0f},      {"Zombie_DeadHead", 3.0f}};
    for (const Case& c : cases) {
        engine::Object* copy = engine::Object::Instantiate(runtime->resources().GetTemplate(c.name));
        ASSERT_NE(copy, nullptr) << c.name;
        auto* timer = copy->GetComponent<RemoveTimerScript>();
        ASSERT_NE(timer, nullptr) << c.name;
        EXPECT_FLOAT_EQ(timer->life, c.life) << c.name;
    }
}

// A body of a root and six parts, like the shipped dead bodies.
engine::Object* MakeBody(engine::Runtime& runtime, int parts) {
    engine::Object* root = runtime.CreateObject("Body");
    for (int i = 0; i < parts; ++i)
        runtime.CreateObject("Part" + std::to_string(i))->transform().SetParent(&root->transform());
    return root;
}

TEST_F(EffectsTest, BodyPartsFlyApartAlongSevenDirectionsEvenlyAboutTheVertical) {
    engine::Object* body = MakeBody(*runtime, 6);
    auto* script = body->AddComponent<BodyExplodeScript>();
    StepFrames(1, 0.5f);  // Start, then half a second of drift
    ASSERT_EQ(script->trans.size(), 7u);
    EXPECT_TRUE(LogContains("Part5"));
    for (int i = 0; i < 7; ++i) {
        const engine::Vec3& d = script->dir[i];
        EXPECT_NEAR(d.y, 0.0f, 1e-5f);
        EXPECT_NEAR(engine::Vector3::Magnitude(d), 1.0f, 1e-5f);
        EXPECT_NEAR(engine::Vector3::Angle(d, script->dir[(i + 1) % 7]), 51.428571f, 1e-3f) << i;
    }
    // A full turn: the body faces where it faced.
    EXPECT_NEAR(engine::Vector3::Distance(body->transform().forward(), engine::Vector3::Forward), 0.0f,
                1e-4f);

    const engine::Vec3 before = script->trans[3]->position();
    StepFrames(1, 0.5f);
    const engine::Vec3 moved = script->trans[3]->position() - before;
    // A part moves with its own direction and with the root's, whose child it is.
    EXPECT_NEAR(engine::Vector3::Distance(moved, (script->dir[3] + script->dir[0]) * 0.5f), 0.0f, 1e-4f);
}

TEST_F(EffectsTest, ABodyWithFewerPartsMovesTheOnesItHas) {
    engine::Object* body = MakeBody(*runtime, 2);
    auto* script = body->AddComponent<BodyExplodeScript>();
    StepFrames(3, 0.1f);
    EXPECT_EQ(script->trans.size(), 3u);
    EXPECT_GT(engine::Vector3::Magnitude(body->transform().position()), 0.0f);
}

}  // namespace
