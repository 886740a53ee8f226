#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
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

// How high over the floor the marks left on it (blood, soot, spit) may lie.
constexpr float kMarksReach = 0.015f;

// Each kind's dead body is the figure's six parts lying on the floor where the pool puts the body, 0.2
// above where the enemy stood: no piece floats, none stands up, none lies in the marks on the floor.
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
            EXPECT_GE(low, kMarksReach + 0.003f) << where << " lies over the marks on the floor";
            EXPECT_LE(low, 0.05f) << where << " rests on the floor";
            EXPECT_LE(high, 0.9f) << where << " lies down (a tank's torso is 0.84 thick)";
        }
        EXPECT_EQ(parts, (std::vector<std::string>{"Head", "Torso", "Arm_L", "Arm_R", "Leg_L", "Leg_R"}))
            << name;
    }
}

// The marks left on the floor, each laid as the battle lays it (turned 270 degrees about x) at the heights
// it is laid at over a floor whose top is at 10000.1: see-through with soft, irregular rims, lying just
// over the floor and under what lies on it, fading out through their life rather than vanishing at its end.
TEST_F(EffectsTest, TheMarksOnTheFloorAreSoftSeeThroughAndFadeOutWithinTheirLife) {
    constexpr float kFloorTop = 10000.1f;
    struct Case {
        const char* name;
        float life;
        std::vector<float> laidAt;  // the heights of its object
    };
    const Case cases[] = {{"RpgFloor", 6.0f, {10000.199f}},
                          {"DeadFloorBlood", 10.0f, {10000.119f, kFloorTop + 0.01f}},
                          {"DeadFloorBlood2", 10.0f, {10000.119f, kFloorTop + 0.01f}},
                          {"NurseSaliva", 3.0f, {kFloorTop + 0.1f, 10000.199f}}};
    std::map<std::string, const engine::Mesh*> pictures;
    for (const Case& c : cases) {
        for (float height : c.laidAt) {
            engine::Object* copy =
                engine::Object::Instantiate(runtime->resources().GetTemplate(c.name), {0, height, 0},
                                            engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
            ASSERT_NE(copy, nullptr) << c.name;
            auto* renderer = copy->GetComponentInChildren<engine::MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->filter() && renderer->filter()->mesh()) << c.name;
            const engine::Mesh& mesh = *renderer->filter()->mesh();
            pictures[c.name] = &mesh;
            const engine::Transform& shown = renderer->object().transform();
            float low = 1e9f, high = -1e9f;
            for (const engine::Vec3& v : mesh.vertices()) {
                low = std::min(low, shown.TransformPoint(v).y - kFloorTop);
                high = std::max(high, shown.TransformPoint(v).y - kFloorTop);
            }
            EXPECT_GE(low, 0.002f) << c.name << " laid at " << height << " lies over the floor";
            EXPECT_LE(high, kMarksReach)
                << c.name << " laid at " << height << " lies under the dead's pieces";
            engine::Object::Destroy(copy);
        }
        StepFrames(1);
    }
    EXPECT_NE(pictures["DeadFloorBlood"], pictures["DeadFloorBlood2"]) << "the two pools differ";

    for (const Case& c : cases) {
        engine::Object* copy = engine::Object::Instantiate(runtime->resources().GetTemplate(c.name));
        auto* renderer = copy->GetComponentInChildren<engine::MeshRenderer>();
        const engine::Mesh& mesh = *renderer->filter()->mesh();
        ASSERT_TRUE(renderer->sharedMaterial()->blends()) << c.name << " lets the floor show through";
        ASSERT_EQ(mesh.colors().size(), mesh.vertices().size()) << c.name << " is coloured corner by corner";
        // Its rims: the edges of one triangle only, the outline of the mark and of each drop beside it.
        using Corner = std::tuple<long, long, long>;
        auto corner = [&](std::uint32_t i) {
            const engine::Vec3& v = mesh.vertices()[i];
            return Corner{std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
        };
        std::map<std::pair<Corner, Corner>, int> edges;
        const std::vector<std::uint32_t>& triangles = mesh.GetTriangles(0);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                Corner a = corner(triangles[t + e]), b = corner(triangles[t + (e + 1) % 3]);
                ++edges[std::minmax(a, b)];
            }
        std::map<Corner, int> rimAlpha, cornerAlpha;
        for (std::uint32_t i = 0; i < mesh.vertices().size(); ++i)
            cornerAlpha[corner(i)] = std::max(cornerAlpha[corner(i)], static_cast<int>(mesh.colors()[i].a));
        float nearest = 1e9f, farthest = 0.0f, strongest = 0.0f;
        for (const auto& [edge, count] : edges) {
            if (count != 1) continue;
            for (const Corner& end : {edge.first, edge.second}) {
                rimAlpha[end] = cornerAlpha[end];
                const float out = std::hypot(std::get<0>(end), std::get<1>(end)) * 1e-4f;
                nearest = std::min(nearest, out);
                farthest = std::max(farthest, out);
            }
        }
        ASSERT_FALSE(rimAlpha.empty()) << c.name;
        for (const auto& [at, alpha] : rimAlpha)
            EXPECT_EQ(alpha, 0) << c.name << " is clear at its rim, so that it has no edge";
        EXPECT_LT(nearest, 0.8f * farthest) << c.name << " has an irregular outline";
        for (const engine::Color32& colour : mesh.colors())
            strongest = std::max(strongest, colour.a / 255.0f);

        // Frame by frame through its life: the alpha it is drawn with.
        const int frames = static_cast<int>(c.life * 60.0f);
        float first = 0.0f, last = 0.0f;
        bool falling = true;
        engine::Handle<engine::Object> handle(copy);
        for (int frame = 1; frame <= frames; ++frame) {
            StepFrames(1);
            if (!handle) break;
            const float alpha = strongest * renderer->sharedMaterial()->drawnColor().a;
            if (frame == 1) {
                first = alpha;
                // A material drawn at full strength would be drawn opaque where it writes the depth.
                EXPECT_LT(renderer->sharedMaterial()->drawnColor().a, 1.0f)
                    << c.name << " blends by its colour";
            }
            if (frame > 1 && alpha > last) falling = false;
            last = alpha;
        }
        EXPECT_LE(first, 0.6f + 1e-4f) << c.name << " never hides more than 0.6 of the floor";
        EXPECT_GE(first, 0.45f) << c.name << " shows";
        EXPECT_TRUE(falling) << c.name << " only fades";
        EXPECT_GT(last, 0.0f) << c.name << " is still there near the end of its life";
        EXPECT_LT(last, 0.05f) << c.name << " has nearly faded out by then";
        StepFrames(2);
        EXPECT_FALSE(handle) << c.name << " is gone after its life";
    }
}

// A body from the dead-body pool, used three times at different turns: each time, every piece drifts out from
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
