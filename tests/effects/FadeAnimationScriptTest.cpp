/*
 * Runs a colour fade on a quad with frames of fixed length and compares the "_TintColor" its
 * material ends up with against hand-worked values. Most tests step one frame first so that the
 * script has started, then begin a fade, step on and read the alpha back through the renderer.
 * Speed and gathered frame time together decide each alpha, so expected values are products such
 * as 0.02 s x 0.5 = 0.01 a step. The last test builds a runtime of its own, because it needs a
 * scene that holds no "CameraFade" yet.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

// A "CameraFade" quad with its material, as the scenes place it.
class FadeTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Object* holder = engine::Object::Create("CameraFade");
        holder->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive("Quad"));
        auto* renderer = holder->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(
            runtime->resources().AddMaterial("Fade", std::make_unique<engine::Material>("Fade", "Unlit")));
        fade = holder->AddComponent<FadeAnimationScript>();
        this->renderer = renderer;
    }
    // Reads through the renderer, not through the resource named "Fade": once the script has
    // started the two differ, the resource staying white while the renderer's material is tinted.
    float Alpha() const { return renderer->sharedMaterial()->GetColor("_TintColor").a; }

    FadeAnimationScript* fade = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(FadeTest, StartsOnItsStartColourAndStaysThereUntilAFade) {
    StepFrames(1, 0.02f);
    EXPECT_EQ(FadeAnimationScript::GetInstance(), fade);
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_TintColor"), engine::Color::Black());
    StepFrames(100, 0.02f);
    EXPECT_EQ(Alpha(), 1.0f);
    // Opaque black counts as faded in although no fade has been run.
    EXPECT_TRUE(fade->FadeInComplete());
    EXPECT_EQ(runtime->resources().GetMaterial("Fade")->GetColor("_TintColor"), engine::Color::White())
        << "the shared material is left alone";
}

TEST_F(FadeTest, StepsOfTwoHundredthsAtHalfSpeedEndExactlyClear) {
    StepFrames(1, 0.02f);
    fade->FadeOutBlack();
    EXPECT_TRUE(fade->enableAlphaAnimation);
    struct Case {
        int steps;  // total steps of 0.02 s since the fade began
        float alpha;
    };
    // Each step takes 0.02 x 0.5 = 0.01 off the alpha, so 50 steps leave 0.5.
    const Case cases[] = {{1, 0.99f}, {2, 0.98f}, {50, 0.5f}, {99, 0.01f}, {100, 0.0f}};
    int done = 0;
    for (const Case& c : cases) {
        // The cases count from the start of the fade, so only the difference is stepped: 48 frames
        // between the cases of 2 and 50.
        StepFrames(c.steps - done, 0.02f);
        done = c.steps;
        EXPECT_NEAR(Alpha(), c.alpha, 1e-4f) << c.steps << " steps";
        EXPECT_FALSE(fade->FadeOutComplete());
    }
    // The sum of a hundred float steps stops a hair above 0; the step that passes 0 snaps to it.
    StepFrames(1, 0.02f);
    EXPECT_EQ(Alpha(), 0.0f) << "snapped to the end alpha";
    EXPECT_FALSE(fade->enableAlphaAnimation);
    EXPECT_TRUE(fade->FadeOutComplete());
    // Completion is a lasting state, not a signal for one frame.
    StepFrames(20, 0.02f);
    EXPECT_TRUE(fade->FadeOutComplete());
}

TEST_F(FadeTest, FrameTimeIsGatheredIntoSteps) {
    StepFrames(1, 0.02f);
    fade->FadeInBlack();
    StepFrames(1, 0.015f);
    EXPECT_EQ(Alpha(), 0.0f) << "no step before 0.02 s";
    StepFrames(1, 0.015f);
    // The step uses all the time gathered: 0.03 x 0.5 = 0.015, where a fixed 0.02 s would give
    // 0.01.
    EXPECT_NEAR(Alpha(), 0.015f, 1e-5f) << "one step with the 0.03 s gathered";
}

TEST_F(FadeTest, FadeTimesSetTheSpeed) {
    struct Case {
        float time;
        float speed;
    };
    // The speed is one over the time, so 4 s gives 0.25. A time of zero or less leaves the speed
    // as it was.
    const Case cases[] = {{4.0f, 0.25f}, {0.5f, 2.0f}, {0.0f, 0.5f}, {-2.0f, 0.5f}};
    for (const Case& c : cases) {
        // Put back for each case, so that a speed left by the case before cannot pass for one that
        // was kept.
        fade->animationSpeed = 0.5f;
        fade->FadeInBlack(c.time);
        EXPECT_EQ(fade->animationSpeed, c.speed) << "time " << c.time;
        fade->StartFade(engine::Color::Black(), engine::Color::Clear(), c.time);
        EXPECT_EQ(fade->animationSpeed, c.speed) << "time " << c.time;
    }
}

TEST_F(FadeTest, ANewFadeJumpsToItsStartAndKeepsTheStartColourChannels) {
    StepFrames(1, 0.02f);
    fade->FadeOutBlack();
    StepFrames(25, 0.02f);
    EXPECT_NEAR(Alpha(), 0.75f, 1e-4f);
    fade->StartFade({1, 0, 0, 0}, {0, 1, 0, 1});
    // Read before any frame is stepped: the new start colour is written by the call itself,
    // dropping the 0.75 reached so far.
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_TintColor"), engine::Color(1, 0, 0, 0));
    StepFrames(10, 0.02f);
    const engine::Color c = renderer->sharedMaterial()->GetColor("_TintColor");
    // Red and green are still those of the start colour; the end colour gives only its alpha.
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.a, 0.1f, 1e-4f);
}

TEST_F(FadeTest, AnotherColourPropertyAndNoRenderer) {
    // Set before the first frame, since that frame already writes the start colour to the named
    // property.
    fade->colorPropertyName = "_Color";
    StepFrames(1, 0.02f);
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), engine::Color::Black());

    engine::Object* bare = engine::Object::Create("Bare");
    auto* plain = bare->AddComponent<FadeAnimationScript>();
    StepFrames(1, 0.02f);
    plain->FadeOutBlack();
    // A hundred steps of 0.01 and the one more that snaps to the end.
    StepFrames(101, 0.02f);
    EXPECT_TRUE(plain->FadeOutComplete()) << "a fade without a renderer still runs";
}

TEST(FadeInstance, TheCameraFadeThatFades) {
    engine::Runtime runtime;
    engine::Object::Create("SomethingElse")->AddComponent<FadeAnimationScript>();
    EXPECT_EQ(FadeAnimationScript::GetInstance(), nullptr);
    // Created before the others of its name, so a lookup that stopped at the first match would
    // find no script here.
    engine::Object::Create("CameraFade");  // a plain marker of that name
    engine::Object* hidden = engine::Object::Create("CameraFade");
    hidden->AddComponent<FadeAnimationScript>();
    // An inactive holder is passed over too, although it has the script.
    hidden->SetActive(false);
    EXPECT_EQ(FadeAnimationScript::GetInstance(), nullptr);
    auto* fade = engine::Object::Create("CameraFade")->AddComponent<FadeAnimationScript>();
    EXPECT_EQ(FadeAnimationScript::GetInstance(), fade);
}

}  // namespace
