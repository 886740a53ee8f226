#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "core/ObjectPool.hpp"
#include "effects/AlphaAnimationScript.hpp"
#include "effects/BodyExplodeScript.hpp"
#include "effects/EffectsRegistration.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "effects/RotateByTimeScript.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Transform.hpp"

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

TEST_F(EffectsTest, TheShippedTemplatesCarryTheirDecorativeEffects) {
    runtime->log().ClearCaptured();
    // Every character's suit (and cap) glows through its alpha animation during the power buff.
    for (const char* avatar : {"Avatar_Human", "Avatar_Plumber", "Avatar_Marine", "Avatar_Nerd",
                               "Avatar_Doctor", "Avatar_Cowboy", "Avatar_Swat", "Avatar_EnegyArmor"}) {
        engine::Object* model = engine::Object::Instantiate(runtime->resources().GetTemplate(avatar));
        ASSERT_NE(model, nullptr) << avatar;
        for (const char* part : {"Avatar_Suit", "Avatar_Cap"}) {
            engine::Transform* child = model->transform().Find(part);
            if (!child) continue;  // not every character wears a cap
            auto* glow = child->object().GetComponent<AlphaAnimationScript>();
            ASSERT_NE(glow, nullptr) << avatar << " " << part;
            EXPECT_FALSE(glow->enableBrightAnimation) << avatar << " " << part;
            EXPECT_EQ(glow->startColor, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        }
        ASSERT_NE(model->transform().Find("Avatar_Suit"), nullptr) << avatar;
    }
    engine::Object* logo = engine::Object::Instantiate(runtime->resources().GetTemplate("Effect_PowerLogo"));
    ASSERT_NE(logo->GetComponent<RotateByTimeScript>(), nullptr);
    EXPECT_EQ(logo->GetComponent<RotateByTimeScript>()->rotateSpeed, engine::Vec3(0, 90, 0));
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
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

// The blasts, the spit's splash and the blood bursts of a hit and of a kill: see-through discs that thin out
// to nothing at their rims, grown to the blast's reach early in their life and faded out by its end. The
// rocket's blast serves reaches of 4 to 6 (missile, bomb, rocket) and is drawn for the middle of them.
TEST_F(EffectsTest, TheShippedBlastsGrowToTheirReachAndFadeOutWithinTheirLife) {
    struct Case {
        const char* name;
        float life;
        float reach;  // the disc's radius once grown
    };
    const Case cases[] = {{"RocketExplosion", 0.8f, 5.0f},
                          {"BoomerExplosion", 1.0f, 5.0f},
                          {"SalivaExplosion", 0.5f, 2.0f},
                          {"DeadBlood", 1.0f, 1.0f},
                          {"HitBlood", 0.4f, 0.4f}};
    for (const Case& c : cases) {
        engine::Object* copy = engine::Object::Instantiate(runtime->resources().GetTemplate(c.name));
        ASSERT_NE(copy, nullptr) << c.name;
        engine::Transform* shown = copy->transform().Find("Mesh");
        ASSERT_NE(shown, nullptr) << c.name;
        auto* renderer = shown->object().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << c.name;
        ASSERT_NE(renderer->filter(), nullptr) << c.name;
        const engine::Mesh& mesh = *renderer->filter()->mesh();
        ASSERT_TRUE(renderer->sharedMaterial()->blends()) << c.name << " lets the battle show through";
        // Every corner at the disc's rim is clear, so that it has no edge.
        float rim = 0.0f;
        for (const engine::Vec3& v : mesh.vertices())
            rim = std::max(rim, engine::Vector3::Magnitude(v));
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            if (engine::Vector3::Magnitude(mesh.vertices()[i]) > rim - 1e-3f) {
                EXPECT_EQ(mesh.colors()[i].a, 0) << c.name << " corner " << i;
            }
        }

        const float start = shown->lossyScale().x * rim;
        EXPECT_LT(start, 0.6f * c.reach) << c.name << " starts small";
        // Frame by frame through 0.9 of its life: the alpha it is drawn with flares, then only falls.
        const int frames = static_cast<int>(c.life * 0.9f * 60.0f);
        float peak = 0.0f, last = 0.0f;
        int peakFrame = 0;
        bool falling = true;
        bool inRange = true;
        for (int frame = 1; frame <= frames; ++frame) {
            StepFrames(1);
            const engine::Material& material = *renderer->sharedMaterial();
            // Each colour the fade writes stays a colour: the picture must not depend on a tint
            // that a renderer is free to clamp.
            for (const char* property : {"_Color", "_TintColor"}) {
                const engine::Color c = material.GetColor(property);
                for (float channel : {c.r, c.g, c.b, c.a})
                    if (!(channel >= 0.0f && channel <= 1.0f)) inRange = false;
            }
            const float alpha = material.drawnColor().a;
            if (alpha > peak) {
                peak = alpha;
                peakFrame = frame;
            }
            if (frame > peakFrame && alpha > last) falling = false;
            last = alpha;
            if (frame == static_cast<int>(c.life * 0.4f * 60.0f)) {
                EXPECT_NEAR(shown->lossyScale().x * rim, c.reach, 0.05f * c.reach) << c.name << " has grown";
            }
        }
        EXPECT_NEAR(shown->lossyScale().x * rim, c.reach, 0.05f * c.reach) << c.name << " stays grown";
        EXPECT_LE(peak, 0.6f + 1e-4f) << c.name << " never hides more than 0.6 of what lies behind";
        EXPECT_GE(peak, 0.55f) << c.name << " flares";
        EXPECT_LT(peakFrame, frames / 2) << c.name << " flares early";
        EXPECT_TRUE(falling) << c.name << " fades without flaring again";
        EXPECT_TRUE(inRange) << c.name << " keeps its colours within 0 to 1";
        EXPECT_GT(last, 0.0f) << c.name << " is still there";
        EXPECT_LT(last, 0.2f) << c.name << " has nearly faded out";
    }
}

// Each kind's dead body is the figure's six parts lying on the floor where the pool puts the body, 0.2
// above where the enemy stood: no piece floats, none stands up.
TEST_F(EffectsTest, TheDeadBodiesLieInPiecesOnTheFloor) {
    for (const char* kind : {"Zombie", "Nurse", "Tank", "Hunter", "Boomer", "Swat"}) {
        const std::string name = std::string(kind) + "_DeadBody";
        engine::Object* body = engine::Object::Instantiate(runtime->resources().GetTemplate(name),
                                                           {0, 0.2f, 0}, engine::Quaternion::Identity);
        ASSERT_NE(body, nullptr) << name;
        EXPECT_NE(body->GetComponent<BodyExplodeScript>(), nullptr) << name;
        EXPECT_EQ(body->layer(), 18) << name;
        std::vector<std::string> parts;
        for (engine::Transform* part : body->transform().children()) {
            const std::string where = name + " " + part->object().name();
            parts.push_back(part->object().name());
            EXPECT_EQ(part->object().layer(), 18) << where;
            auto* renderer = part->object().GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->filter() && renderer->filter()->mesh()) << where;
            float low = 1e9f, high = -1e9f;
            for (const engine::Vec3& v : renderer->filter()->mesh()->vertices()) {
                const float y = part->TransformPoint(v).y;
                low = std::min(low, y);
                high = std::max(high, y);
            }
            EXPECT_GE(low, 0.0f) << where << " is not sunk into the floor";
            EXPECT_LE(low, 0.05f) << where << " rests on the floor";
            EXPECT_LE(high, 0.9f) << where << " lies down (a tank's torso is 0.84 thick)";
        }
        EXPECT_EQ(parts, (std::vector<std::string>{"Head", "Torso", "Arm_L", "Arm_R", "Leg_L", "Leg_R"}))
            << name;
    }
}

// A body from the dead-body pool, used twice at different turns: each time, every piece drifts out from
// the body's middle, along the way it lies out.
TEST_F(EffectsTest, APooledBodyDriftsItsPiecesOutwardAtEachUse) {
    Dreadkin::ObjectPool pool;
    pool.Init("DeadBody_Zombie", runtime->resources().GetTemplate("Zombie_DeadBody"), 1, 0.0f);
    for (float yaw : {0.0f, 150.0f, 290.0f}) {
        engine::Object* body = pool.CreateObject({0, 0.2f, 0}, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        ASSERT_NE(body, nullptr);
        StepFrames(1);
        // Each piece's middle, how far out from the body's root along the floor.
        auto outs = [&] {
            std::vector<float> out;
            const engine::Vec3 root = body->transform().position();
            for (engine::Transform* part : body->transform().children()) {
                const engine::Mesh& mesh = *part->object().GetComponent<engine::MeshFilter>()->mesh();
                const engine::Vec3 d =
                    part->TransformPoint((mesh.boundsMin() + mesh.boundsMax()) * 0.5f) - root;
                out.push_back(std::hypot(d.x, d.z));
            }
            return out;
        };
        const std::vector<float> before = outs();
        StepFrames(30);  // half a second: half a unit of drift
        const std::vector<float> after = outs();
        ASSERT_EQ(after.size(), 6u);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_GT(after[i], before[i] + 0.4f) << "piece " << i << " at a turn of " << yaw;
        pool.DeleteObject(body);
        StepFrames(1);
    }
}

}  // namespace
