/*
 * Steps small decorative scripts through frames of chosen length and checks the material,
 * transform, log or object list they leave behind. Many of the scripts gather frame time and act
 * only once a threshold is reached or passed, so the frame lengths are picked to land just short
 * of it, on it or beyond it. The first fixture makes bare objects with their own material; the
 * second loads the battle's resource holder and swaps one dead body for a template that counts its
 * copies. Where a script draws random values in its first frame, the test steps that frame, checks
 * the range and then overwrites the draw. Tests with several cases in one runtime share its
 * running clock, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "RuntimeFixture.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/AlphaAnimationScript.hpp"
#include "effects/Animation2DScript.hpp"
#include "effects/BodyGeneratorScript.hpp"
#include "effects/CameraFadeScript.hpp"
#include "effects/EffectsRegistration.hpp"
#include "effects/InitiatePerformanceScript.hpp"
#include "effects/LookAtCameraScript.hpp"
#include "effects/MoveAroundScript.hpp"
#include "effects/PopoAnimationScript.hpp"
#include "effects/RayCastScript.hpp"
#include "effects/RotateByTimeScript.hpp"
#include "effects/ScaleAnimationScript.hpp"
#include "effects/SceneUIScript.hpp"
#include "effects/UVAnimationScript.hpp"
#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Texture.hpp"

namespace {

using test_support::RuntimeFixture;

class SceneEffectsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Needs the runtime that the base SetUp provides, so it comes second.
        Dreadkin::RegisterEffectsKinds(runtime->content());
    }
    // An object with a renderer of its own material, colour `tint` under "_TintColor".
    engine::Object* Painted(const std::string& name, const engine::Color& tint = engine::Color::White()) {
        engine::Object* o = runtime->CreateObject(name);
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        // Each object gets a material of its own, so that one script's writes cannot show up on
        // another test object.
        renderer->SetMaterial(engine::Material("Paint"));
        renderer->material()->SetColor("_TintColor", tint);
        return o;
    }
    // The object must have a renderer with a material, since neither pointer is checked.
    static engine::Material& MaterialOf(engine::Object* o) {
        return *o->GetComponent<engine::Renderer>()->material();
    }
};

// Binary fractions throughout, so that the expected values are exact: frames of 1/32 s at a speed of
// 4 move a pulsed value by 0.125 per step.
constexpr float kFrame = 1.0f / 32.0f;

TEST_F(SceneEffectsTest, TheAlphaPulseClimbsToItsTopTurnsAndFallsToItsBottom) {
    engine::Object* glow = Painted("Glow", {0.5f, 0.5f, 0.5f, 0.5f});
    auto* pulse = glow->AddComponent<AlphaAnimationScript>();
    pulse->enableAlphaAnimation = true;
    pulse->animationSpeed = 4;
    pulse->minAlpha = 0.25f;
    pulse->maxAlpha = 1.0f;
    const float alphas[] = {0.625f, 0.75f, 0.875f, 1.0f,  0.875f, 0.75f,
                            0.625f, 0.5f,  0.375f, 0.25f, 0.375f, 0.5f};
    // The direction after each step, not during it: the step that reaches 1.0 already reports
    // falling, and the one that reaches 0.25 reports rising.
    const bool rising[] = {true, true, true, false, false, false, false, false, false, true, true, true};
    for (int i = 0; i < 12; ++i) {
        // A frame of 1/32 s is longer than the script's step of 0.02 s, so each frame makes
        // exactly one step.
        StepFrames(1, kFrame);
        const engine::Color c = MaterialOf(glow).GetColor("_TintColor");
        EXPECT_FLOAT_EQ(c.a, alphas[i]) << "step " << i;
        EXPECT_EQ(pulse->increasing, rising[i]) << "step " << i;
        EXPECT_FLOAT_EQ(c.r, 0.5f) << "the alpha pulse leaves the colour";
    }
}

TEST_F(SceneEffectsTest, TheBrightnessPulseMovesTheThreeChannelsUnclampedAndTurnsOnAnyOfThem) {
    engine::Object* glow = Painted("Glow", {0.5f, 0.25f, 0.75f, 1.0f});
    auto* pulse = glow->AddComponent<AlphaAnimationScript>();
    pulse->enableBrightAnimation = true;
    pulse->animationSpeed = 4;
    pulse->minBright = 0.25f;
    pulse->maxBright = 1.0f;
    struct Step {
        float r, g, b;
        bool rising;
    };
    // Blue reaches the top first, green the bottom first.
    const Step steps[] = {{0.625f, 0.375f, 0.875f, true},
                          {0.75f, 0.5f, 1.0f, false},
                          {0.625f, 0.375f, 0.875f, false},
                          {0.5f, 0.25f, 0.75f, true},
                          {0.625f, 0.375f, 0.875f, true}};
    for (const Step& s : steps) {
        StepFrames(1, kFrame);
        const engine::Color c = MaterialOf(glow).GetColor("_TintColor");
        EXPECT_FLOAT_EQ(c.r, s.r);
        EXPECT_FLOAT_EQ(c.g, s.g);
        EXPECT_FLOAT_EQ(c.b, s.b);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        EXPECT_EQ(pulse->increasing, s.rising) << s.r;
    }
}

TEST_F(SceneEffectsTest, AlphaAndBrightnessShareTheirDirection) {
    engine::Object* glow = Painted("Glow", {0.5f, 0.5f, 0.5f, 0.875f});
    auto* pulse = glow->AddComponent<AlphaAnimationScript>();
    pulse->enableAlphaAnimation = true;
    pulse->enableBrightAnimation = true;
    pulse->animationSpeed = 4;
    // Raised well above the brightness, so that only the alpha can cause the turn.
    pulse->maxBright = 2.0f;
    StepFrames(1, kFrame);
    const engine::Color c = MaterialOf(glow).GetColor("_TintColor");
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Alpha is moved first: 0.875 + 0.125 meets its top and flips the shared direction, and the
    // brightness then goes 0.5 - 0.125 = 0.375.
    EXPECT_FLOAT_EQ(c.r, 0.375f) << "the alpha turned at its top, so the brightness falls in the same step";
}

TEST_F(SceneEffectsTest, WithNeitherPulseTheColourIsHeldOpaqueWhiteInStepsOfTwoHundredths) {
    engine::Object* glow = Painted("Glow", {0.2f, 0.3f, 0.4f, 0.5f});
    glow->AddComponent<AlphaAnimationScript>();
    // One such frame is 0.015625 s, short of a step; two make 0.03125 s and trigger it.
    constexpr float kHalfStep = 1.0f / 64.0f;
    StepFrames(1, kHalfStep);
    EXPECT_EQ(MaterialOf(glow).GetColor("_TintColor"), engine::Color(0.2f, 0.3f, 0.4f, 0.5f))
        << "no step yet";
    StepFrames(1, kHalfStep);
    EXPECT_EQ(MaterialOf(glow).GetColor("_TintColor"), engine::Color(1, 1, 1, 1));
    // Spoils the colour to show that white is written again at later steps, not just once.
    MaterialOf(glow).SetColor("_TintColor", engine::Color(0.8f, 0.8f, 0.8f, 1));
    StepFrames(2, kHalfStep);
    EXPECT_EQ(MaterialOf(glow).GetColor("_TintColor"), engine::Color(1, 1, 1, 1));
    // Without a renderer there is nothing to paint.
    runtime->CreateObject("Bare")->AddComponent<AlphaAnimationScript>()->enableAlphaAnimation = true;
    // Nothing is compared here; the script only has to get through its steps without a renderer.
    StepFrames(3, kHalfStep);
}

TEST_F(SceneEffectsTest, TheFlipBookShowsTheNextPictureEachTimeStrictlyMoreThanItsRateHasPassed) {
    engine::Object* book = Painted("Book");
    auto* flip = book->AddComponent<Animation2DScript>();
    // The script is given pointers into this array, so it must live as long as frames are stepped.
    engine::Texture pictures[] = {{"P0", 1, 1}, {"P1", 1, 1}, {"P2", 1, 1}};
    flip->textures = {&pictures[0], &pictures[1], &pictures[2]};
    flip->frameRate = 0.5f;
    // Frames of 0.25 s: 0.5 gathered is not yet more than the rate, so every third frame turns a page.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1};
    for (int frame = 0; frame < 12; ++frame) {
        StepFrames(1, 0.25f);
        EXPECT_EQ(flip->currentIndex, expected[frame]) << "frame " << frame;
        // The first turn comes at frame 2; before it only the index is compared.
        if (frame >= 2) {
            EXPECT_EQ(MaterialOf(book).GetTexture("_MainTex"), &pictures[expected[frame]])
                << "frame " << frame;
        }
    }
    // A book without pictures stays on its page.
    auto* empty = Painted("Empty")->AddComponent<Animation2DScript>();
    StepFrames(5, 0.25f);
    EXPECT_EQ(empty->currentIndex, 0);
}

TEST_F(SceneEffectsTest, ScrollingOffsetsAreTheFractionOfTheClockTimesTheSpeed) {
    struct Case {
        float speed;
        bool u, v;
        engine::Vec2 offset;  // at 1.25 s
    };
    // At 1.25 s a speed of 1.5 gives 1.875, whose fraction is 0.875. Backwards, -1.875 lies 0.125
    // above -2, so the offset stays positive. An axis that is off is set to 0 when the other
    // scrolls, but with both off the 0.5 stays.
    const Case cases[] = {{1.5f, true, true, {0.875f, 0.875f}},
                          {1.5f, true, false, {0.875f, 0}},
                          {1.5f, false, true, {0, 0.875f}},
                          {-1.5f, true, true, {0.125f, 0.125f}},
                          {1.5f, false, false, {0.5f, 0.5f}}};  // untouched
    std::vector<engine::Object*> strips;
    for (const Case& c : cases) {
        engine::Object* strip = Painted("Strip");
        MaterialOf(strip).SetTextureOffset("_MainTex", {0.5f, 0.5f});
        auto* scroll = strip->AddComponent<UVAnimationScript>();
        scroll->scrollSpeed = c.speed;
        scroll->u = c.u;
        scroll->v = c.v;
        strips.push_back(strip);
    }
    // All strips are made before the clock moves, so this one run of 1.25 s serves every case.
    StepFrames(5, 0.25f);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const engine::Vec2 offset = MaterialOf(strips[i]).GetTextureOffset("_MainTex");
        EXPECT_FLOAT_EQ(offset.x, cases[i].offset.x) << i;
        EXPECT_FLOAT_EQ(offset.y, cases[i].offset.y) << i;
    }
}

TEST_F(SceneEffectsTest, ABubbleGrowsToItsSizeClassAndScrollsFromItsPhase) {
    struct Case {
        int sizeClass;
        float largest;
        float offset;  // fraction(now + 0.25) at the end of the case, after 2.125 s more
    };
    // The clock runs on through the cases. They end at 2.125, 4.25 and 6.375 s, and with the phase
    // of 0.25 added the fractions are 0.375, 0.5 and 0.625.
    for (const Case& c : {Case{2, 0.3f, 0.375f}, Case{3, 0.4f, 0.5f}, Case{4, 0.5f, 0.625f}}) {
        engine::Object* bubble = Painted("Bubble");
        // Set before the first frame, in which the script takes its alpha from the material.
        MaterialOf(bubble).SetFloat("_Alpha", 0.75f);
        auto* popo = bubble->AddComponent<PopoAnimationScript>();
        popo->scaleSpeed = 0.25f;
        StepFrames(1, 0.125f);  // starts, then grows by 0.03125
        EXPECT_GE(popo->rndScale, 2);
        EXPECT_LE(popo->rndScale, 4);
        EXPECT_FLOAT_EQ(popo->alpha, 0.75f);
        // Replaces the random draws, which the first frame made; set any earlier, they would be
        // drawn over.
        popo->rndScale = c.sizeClass;
        popo->rndUV = 0.25f;
        EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.03125f);
        StepFrames(8, 0.125f);  // 0.28125
        EXPECT_FLOAT_EQ(bubble->transform().localScale().x, std::min(0.28125f, c.largest)) << c.sizeClass;
        // Seventeen frames of growth would come to 0.53125, past even the largest class, so each
        // bubble is now held at its limit.
        StepFrames(8, 0.125f);
        EXPECT_FLOAT_EQ(bubble->transform().localScale().x, c.largest) << c.sizeClass;
        EXPECT_FLOAT_EQ(bubble->transform().localScale().y, c.largest);
        // Scrolled from its phase.
        EXPECT_FLOAT_EQ(MaterialOf(bubble).GetTextureOffset("_MainTex").x, c.offset) << c.sizeClass;
        engine::Object::Destroy(bubble);
    }
    // The smallest size a bubble starts from.
    engine::Object* slow = Painted("Slow");
    slow->AddComponent<PopoAnimationScript>()->scaleSpeed = 0.0f;
    StepFrames(1, 0.125f);
    // This is a floor and not a base to add to: the growing bubble above measures 0.03125 after
    // one frame, not 0.04125.
    EXPECT_FLOAT_EQ(slow->transform().localScale().x, 0.01f);
}

TEST_F(SceneEffectsTest, AScaleInGrowsUntilItHasPassedItsDrawnSize) {
    engine::Object* stain = runtime->CreateObject("Stain");
    stain->transform().SetLocalScale({0.125f, 0.125f, 0.125f});
    auto* grow = stain->AddComponent<ScaleAnimationScript>();
    grow->destScaleMin = 0.5f;
    grow->destScaleMax = 0.75f;
    StepFrames(1, 0.125f);
    EXPECT_GE(grow->destScale, 0.5f);
    EXPECT_LE(grow->destScale, 0.75f);
    // Overwrites the draw with a size that lies between two steps, so that the overshoot shows.
    grow->destScale = 0.4f;
    // 0.375 is still below 0.4, so one more step of 0.125 follows and gives 0.5. The size then
    // stays there and is not cut back to 0.4.
    const float sizes[] = {0.375f, 0.5f, 0.5f, 0.5f};  // from 0.25 after the first frame
    EXPECT_FLOAT_EQ(stain->transform().localScale().x, 0.25f);
    for (float size : sizes) {
        StepFrames(1, 0.125f);
        EXPECT_FLOAT_EQ(stain->transform().localScale().x, size);
        EXPECT_FLOAT_EQ(stain->transform().localScale().z, size);
    }
}

TEST_F(SceneEffectsTest, ARotationTurnsInStepsOfThreeHundredths) {
    engine::Object* logo = runtime->CreateObject("Logo");
    logo->AddComponent<RotateByTimeScript>()->rotateSpeed = {0, 50, 0};
    // Frames of 0.02 s: a step every second frame, of 0.04 s x 50 degrees.
    const float yaws[] = {0, 2, 2, 4, 4, 6};
    for (float yaw : yaws) {
        StepFrames(1, 0.02f);
        EXPECT_NEAR(logo->transform().eulerAngles().y, yaw, 1e-3f);
    }
}

TEST_F(SceneEffectsTest, ABillboardFacesTheMainCameraAtMostEveryTwoHundredths) {
    engine::Object* camera = runtime->CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 0, 10});
    engine::Object* board = runtime->CreateObject("Board");
    board->AddComponent<LookAtCameraScript>();
    // Longer than 0.02 s, so the board turns in this very frame.
    StepFrames(1, 1.0f / 32.0f);
    EXPECT_NEAR(engine::Vector3::Distance(board->transform().forward(), {0, 0, 1}), 0, 1e-4f);
    camera->transform().SetPosition({10, 0, 0});
    StepFrames(1, 1.0f / 64.0f);
    EXPECT_NEAR(engine::Vector3::Distance(board->transform().forward(), {0, 0, 1}), 0, 1e-4f) << "too soon";
    // The two short frames together make 0.03125 s, enough for the next turn.
    StepFrames(1, 1.0f / 64.0f);
    EXPECT_NEAR(engine::Vector3::Distance(board->transform().forward(), {1, 0, 0}), 0, 1e-4f);
}

TEST_F(SceneEffectsTest, ABillboardWithoutACameraStaysAsItIs) {
    engine::Object* board = runtime->CreateObject("Board");
    board->transform().SetEulerAngles({0, 30, 0});
    board->AddComponent<LookAtCameraScript>();
    // Each frame is longer than the interval, so the missing camera is met at a moment when the
    // board would turn.
    StepFrames(3, 0.05f);
    EXPECT_NEAR(board->transform().eulerAngles().y, 30, 1e-3f);
}

TEST_F(SceneEffectsTest, AShuttleGoesBackAndForthAtTenUnitsASecondAlongItsOwnAxes) {
    engine::Object* shuttle = runtime->CreateObject("Shuttle");
    auto* move = shuttle->AddComponent<MoveAroundScript>();
    move->pointA = {0, 0, 0};
    move->pointB = {4, 0, 0};
    // Frames of 0.125 s: 1.25 units each; within 1 unit of an end it turns for the other.
    const float xs[] = {1.25f, 2.5f, 3.75f, 2.5f, 1.25f, 0.0f, 1.25f};
    for (float x : xs) {
        StepFrames(1, 0.125f);
        EXPECT_NEAR(shuttle->transform().position().x, x, 1e-4f);
    }
    // Turned a quarter to the right, its own x axis points along world -z.
    engine::Object* turned = runtime->CreateObject("Turned");
    turned->transform().SetEulerAngles({0, 90, 0});
    auto* other = turned->AddComponent<MoveAroundScript>();
    other->pointB = {4, 0, 0};
    StepFrames(1, 0.125f);
    // The way to the other end is taken as a direction in the object's own space, so the step
    // along x comes out along world -z.
    EXPECT_NEAR(engine::Vector3::Distance(turned->transform().position(), {0, 0, -1.25f}), 0, 1e-4f);
}

TEST_F(SceneEffectsTest, TheRayCastAidLogsBothEndsWhenAWallStandsBetween) {
    engine::Object* begin = runtime->CreateObject("Begin");
    begin->transform().SetPosition({0, 1, 0});
    engine::Object* end = runtime->CreateObject("End");
    end->transform().SetPosition({10, 1, 0});
    runtime->CreateObject("Aid")->AddComponent<RayCastScript>();
    runtime->log().ClearCaptured();
    StepFrames(1);
    EXPECT_TRUE(LogLines().empty());
    engine::Object* wall = runtime->CreateObject("Wall");
    wall->SetLayer(11);
    // Halfway along the line and at its height, so the box cuts the ray.
    wall->transform().SetPosition({5, 1, 0});
    wall->AddComponent<engine::BoxCollider>();
    StepFrames(1);
    EXPECT_TRUE(LogContains("(0.0, 1.0, 0.0),(10.0, 1.0, 0.0)"));
    engine::Object::Destroy(end);
    StepFrames(1);
    // Cleared only after the frame in which the end is removed, so that whatever that frame logged
    // does not count.
    runtime->log().ClearCaptured();
    StepFrames(1);
    EXPECT_TRUE(LogLines().empty()) << "without an end there is no ray";
}

TEST_F(SceneEffectsTest, TheFrameRateCounterAveragesOverItsIntervalAndSkipsPausedFrames) {
    auto* counter = runtime->CreateObject("FPS")->AddComponent<SceneUIScript>();
    StepFrames(1, 0.5f);  // starts: 1.5 s left
    EXPECT_FLOAT_EQ(counter->buttonRect[0].x, 0.8f * 960);
    EXPECT_FLOAT_EQ(counter->buttonRect[3].height, 0.14f * 640);
    StepFrames(1, 0.25f);
    runtime->clock().SetTimeScale(0);
    StepFrames(2, 0.25f);  // paused: not counted
    runtime->clock().SetTimeScale(1);
    // The text stays empty until the first interval has run out.
    EXPECT_TRUE(counter->fpsStr.empty());
    StepFrames(1, 0.25f);
    // The figure is the mean of each frame's own rate, 14 / 5 = 2.8; five frames over 2 s would be
    // 2.5. The paused frames neither add to the sum nor use up the interval.
    StepFrames(2, 0.5f);  // 0 left: (2 + 4 + 4 + 2 + 2) / 5 frames
    EXPECT_EQ(counter->fpsStr, "FPS:2.8");
    EXPECT_EQ(counter->frames, 0);
    EXPECT_FLOAT_EQ(counter->timeLeft, 2.0f);
}

TEST_F(SceneEffectsTest, TheOverlayFadeMovesAtAConstantRateAndLandsOnItsTarget) {
    engine::Object* holder = runtime->CreateObject("CameraFade");
    auto* fade = holder->AddComponent<CameraFadeScript>();
    EXPECT_EQ(CameraFadeScript::GetInstance(), fade);
    fade->duration = 2;
    // From opaque black to clear over 2 s: frames of 0.5 s take a quarter each.
    const float alphas[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (float alpha : alphas) {
        StepFrames(1, 0.5f);
        EXPECT_FLOAT_EQ(fade->GetAlpha(), alpha);
        // A fully clear overlay is not drawn at all, so the list of draws is empty from the fourth
        // frame.
        EXPECT_EQ(runtime->render().guiDraws().size(), alpha > 0 ? 1u : 0u) << alpha;
        EXPECT_EQ(fade->FadeTexture()->GetPixel(0, 0), engine::ToColor32(fade->CurrentColor()));
    }
    fade->FadeInBlack();
    // This fade gains 0.375 in 0.375 s, a full change in one second, and not the 2 s set above.
    // The third frame would reach 1.125 and is held at 1.
    const float rising[] = {0.375f, 0.75f, 1.0f, 1.0f};  // the last pass snaps onto the target
    for (float alpha : rising) {
        StepFrames(1, 0.375f);
        EXPECT_FLOAT_EQ(fade->GetAlpha(), alpha);
    }
    // The list has an entry to take because the overlay is opaque after the last frame.
    const auto& draw = runtime->render().guiDraws().front();
    EXPECT_EQ(draw.pixelsYDown, engine::Rect(-10, -10, 970, 650));
    fade->StartFade(engine::Color(1, 0, 0, 0.5f), 0);
    EXPECT_EQ(fade->CurrentColor(), engine::Color(1, 0, 0, 0.5f)) << "no duration: at once";
    fade->FadeOutBlack();
    // The fade out starts from opaque black at once, whatever colour was showing: here half-clear
    // red.
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.5f);
}

// The warm-up and the body generator read the battle's resource holder.
class ResourceEffectsTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The factory runs once for each copy made, so the counter tells how many bodies were
        // built even when none is left to find.
        runtime->resources().AddTemplate("CountedBody", [this](engine::Runtime& rt) {
            ++built;
            return rt.CreateObject("CountedBody");
        });
        engine::Object* holder =
            engine::Object::Instantiate(runtime->resources().GetTemplate("ResourceConfig"));
        resources = holder->GetComponent<ResourceConfigScript>();
        // The scripts under test take their body from this entry, so it has to be replaced before
        // they run.
        resources->deadbody[0] = runtime->resources().GetTemplate("CountedBody");
        runtime->log().ClearCaptured();
    }
    int Live(const std::string& name) const {
        int n = 0;
        // An object marked for destruction can still be in the list, so it is left out of the
        // count.
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) ++n;
        return n;
    }
    ResourceConfigScript* resources = nullptr;
    int built = 0;
};

TEST_F(ResourceEffectsTest, TheWarmUpBuildsAndDropsTenBodiesEverySecond) {
    runtime->CreateObject("WarmUp")->AddComponent<InitiatePerformanceScript>();
    struct Case {
        int frames;  // of 0.25 s, after the start frame
        int built;
    };
    StepFrames(1, 0.25f);  // starts at 0.25: first ready strictly after 1.25
    // The clock reads 1.0, 1.25, 1.5, 2.25, 2.5 and 2.75 s at the checks. Ten bodies come at 1.5,
    // and the next second counts from that moment: at 2.5 exactly one second has passed, which is
    // not yet enough, so the second ten come at 2.75.
    const Case cases[] = {{3, 0}, {1, 0}, {1, 10}, {3, 10}, {1, 10}, {1, 20}};
    for (const Case& c : cases) {
        StepFrames(c.frames, 0.25f);
        EXPECT_EQ(built, c.built) << runtime->clock().time();
        // The bodies are built and given up within the same frame, so even the frames that build
        // them show none alive.
        EXPECT_EQ(Live("CountedBody"), 0) << "none outlives its frame";
    }
}

TEST_F(ResourceEffectsTest, TheBodyGeneratorPlaysAZombiesBodyExplosionEveryFourSeconds) {
    engine::Object* generator = runtime->CreateObject("Generator");
    generator->transform().SetPosition({1, 2, 3});
    generator->AddComponent<BodyGeneratorScript>();
    StepFrames(1, 0.5f);
    // The start was at 0.5 s and this ends at 4.5 s.
    StepFrames(8, 0.5f);  // 4 s since the start: not strictly more
    EXPECT_EQ(built, 0);
    StepFrames(1, 0.5f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Live("DeadBlood"), 1);
    // Either of the two floor pools may be laid, so only their sum is fixed.
    EXPECT_EQ(Live("DeadFloorBlood") + Live("DeadFloorBlood2"), 1);
    EXPECT_EQ(Live("Zombie_DeadHead"), 1);
    for (engine::Object* o : runtime->objects()) {
        if (o->name() == "CountedBody") {
            // The body is put 0.2 above the generator, whose height is 2.
            EXPECT_NEAR(engine::Vector3::Distance(o->transform().position(), {1, 2.2f, 3}), 0, 1e-4f);
        } else if (o->name() == "Zombie_DeadHead") {
            // The head starts about 2 above the generator; the wider tolerance leaves room for a
            // little movement.
            EXPECT_NEAR(o->transform().position().y, 4.0f, 0.1f);
        }
    }
    StepFrames(8, 0.5f);
    // The wait counts from the last explosion at 5.0 s, so 9.0 s is still too early and 9.5 s
    // brings the second body.
    EXPECT_EQ(built, 1) << "4 s since the last: not strictly more";
    StepFrames(1, 0.5f);
    EXPECT_EQ(built, 2);
}

}  // namespace
