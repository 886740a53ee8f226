/*
 * Plays the tutorial scene through touch input and direct calls, and checks how its nine steps
 * follow one another. Odd steps show a dialog and wait for its tap or OK; even steps hand over
 * some input and end when a condition in the scene is met, such as the player reaching the circle
 * or the enemy table becoming empty. The first test goes the whole way into the battle scene,
 * while the others jump ahead by calling the script or moving, destroying or clearing what a step
 * watches. EnterTutorial has to run first, since the other helpers look up objects of the loaded
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "HudFixture.hpp"
#include "battle/InputController.hpp"
#include "engine/Transform.hpp"
#include "gameui/GameDialog.hpp"
#include "hud/DayInfoPanel.hpp"
#include "hud/TutorialScript.hpp"
#include "hud/TutorialSteps.hpp"
#include "uikit/UIManager.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec2;
using engine::Vec3;

// Indexed by talking step: step n (odd) shows entry (n - 1) / 2, so step 5 shows kTexts[2] and
// step 9 shows kTexts[4].
constexpr const char* kTexts[] = {
    "\nUSE THE LEFT JOYSTICK TO WALK AROUND. GO AHEAD AND WALK INTO THE CIRCLE OF PULSATING LIGHT.",
    "\nTAP AND SLIDE ON THE SCREEN TO ADJUST YOUR LINE OF SIGHT, THEN AIM AT THE BOX IN FRONT OF YOU.",
    "\nOK, NOW YOU'RE READY TO TRY USING YOUR WEAPON. USE THE RIGHT JOYSTICK TO AIM AT AND SHOOT THE BOX IN "
    "FRONT OF YOU.",
    "\nALRIGHT, NOW THAT YOU'VE GOT DOWN THE BASICS, TRY SHOOTING THE ZOMBIE IN FRONT OF YOU.",
    "\nCONGRATS! YOU'VE COMPLETED THE MURKHOLLOW BOOTCAMP! READY TO GO INTO BATTLE?",
};

class TutorialTest : public hud_test::HudFixture {
protected:
    // A failed ASSERT in here leaves just this helper, not the calling test, so the tests check
    // the step themselves afterwards.
    void EnterTutorial() {
        runtime->LoadSceneNow("Dreadkin_Tutorial");
        StepFrames(1);
        StepUntilReady();
        ASSERT_TRUE(Tutorial().Bound());
        // The HUD's next frame shows what the first step switched.
        StepFrames(1);
    }
    TutorialScript& Tutorial() { return *engine::Object::Find("Tutorial")->GetComponent<TutorialScript>(); }
    // currentStepNum counts from zero; the tests speak of steps from one, so a count of 0 is step
    // 1.
    int Step() { return Tutorial().currentStepNum + 1; }
    GameDialog& Dialog() { return *Hud().GetDialog(); }
    InputController& Input() { return *ThePlayer().InputController(); }
    void TapDialog() { Tap(Dialog().GetBackground()); }

    // Steps frames until the tutorial reaches `step`, doing `each` before every frame; false when it
    // has not within `frames`.
    template <class Each>
    bool StepUntil(int step, int frames, Each each) {
        // The step is tested before each frame, so `each` is not called at all when the step is
        // already reached.
        for (int i = 0; i < frames && Step() < step; ++i) {
            each();
            StepFrames(1);
        }
        // Accepts a later step too, and a step reached in the very last frame allowed.
        return Step() >= step;
    }
    bool StepUntil(int step, int frames) {
        return StepUntil(step, frames, [] {});
    }

    // The horizontal angle in degrees from where the camera looks to `target`, positive to the right.
    float Bearing(const Vec3& target) {
        // Cross and dot product of the view direction and the offset on the x/z plane, so height
        // plays no part. Looking along +z at a target offset by (1, 0, 1) gives atan2(1, 1), which
        // is 45 degrees to the right.
        const engine::Transform& eye = engine::Object::Find("Main Camera")->transform();
        const Vec3 f = eye.forward();
        const Vec3 d = target - eye.position();
        return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * 57.29578f;
    }
    // One frame's slide of the turning finger toward `target`.
    void SlideToward(const Vec3& target) {
        // Takes one unit of slide as 0.54 degrees of turn and limits a frame to 8 units, about 4.3
        // degrees. A bearing of 2.7 degrees slides 5 units; one of 10 degrees would need 18.5 and
        // is cut to 8.
        const float dx = std::clamp(Bearing(target) / 0.54f, -8.0f, 8.0f);
        if (std::fabs(dx) < 0.5f) return;
        // TouchMove takes a position, not a distance, so the finger's place is carried from frame
        // to frame. StartTurning must have put the finger down first.
        turningAt.x += dx;
        runtime->input().TouchMove(kTurnFinger, turningAt);
    }
    void StartTurning() {
        turningAt = {480, 420};
        runtime->input().TouchDown(kTurnFinger, turningAt);
    }

    // Separate finger numbers let the turning and firing touches be held down at the same time.
    static constexpr int kMoveFinger = 0;
    static constexpr int kFireFinger = 1;
    static constexpr int kTurnFinger = 2;
    Vec2 turningAt{0, 0};
};

TEST_F(TutorialTest, ScriptedInputLeadsThroughTheNineStepsToTheBattle) {
    EnterTutorial();
    ASSERT_EQ(Step(), 1);
    // Talking: every input off, the fire half dimmed, the instruction shown.
    EXPECT_TRUE(Dialog().GetVisible());
    EXPECT_EQ(Dialog().GetMessage().GetText(), kTexts[0]);
    EXPECT_FALSE(Input().EnableMoveInput());
    EXPECT_FALSE(Input().EnableTurningAround());
    EXPECT_FALSE(Input().EnableShootingInput());
    EXPECT_TRUE(Hud().semiMask.GetVisible());
    // Held as a handle, not a raw pointer, so that it can be tested after the object has been
    // destroyed.
    const engine::Handle<engine::Object> halo = engine::Object::Find("Halo");
    ASSERT_TRUE(halo);
    const engine::Transform& body = *ThePlayer().GetTransform();
    EXPECT_LT(engine::Vector3::Distance(halo->transform().position(), body.TransformPoint({0, 0, 15})),
              1e-3f);
    EXPECT_NEAR(halo->transform().eulerAngles().x, 90.0f, 1e-3f);

    TapDialog();
    ASSERT_EQ(Step(), 2);
    EXPECT_FALSE(Dialog().GetVisible());
    EXPECT_TRUE(Input().EnableMoveInput());
    EXPECT_FALSE(Input().EnableTurningAround());
    EXPECT_FALSE(Input().EnableShootingInput());

    // Walk forward into the circle.
    const Vec2 stick = Input().ThumbCenterToScreen();
    // The press lands on the stick's centre and gets a frame of its own before the finger slides
    // up by 80.
    runtime->input().TouchDown(kMoveFinger, stick);
    StepFrames(1);
    runtime->input().TouchMove(kMoveFinger, stick + Vec2(0, 80));
    ASSERT_TRUE(StepUntil(3, 600)) << "never reached the circle";
    runtime->input().TouchUp(kMoveFinger);
    EXPECT_FALSE(halo) << "the circle is gone";
    // The arrow now marks the box.
    engine::Object* arrow = engine::Object::Find("Arrow");
    engine::Object* box = engine::Object::Find("WoodBox");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(arrow->transform().position().x, box->transform().TransformPoint({0, 0, 2}).x, 1e-3f);
    EXPECT_NEAR(arrow->transform().position().z, box->transform().TransformPoint({0, 0, 2}).z, 1e-3f);
    EXPECT_EQ(Dialog().GetMessage().GetText(), kTexts[1]);
    EXPECT_FALSE(Input().EnableMoveInput());

    // Look at the box: tap and slide to the right until it lies ahead.
    TapDialog();
    ASSERT_EQ(Step(), 4);
    EXPECT_TRUE(Input().EnableTurningAround());
    EXPECT_FALSE(Input().EnableShootingInput());
    StartTurning();
    ASSERT_TRUE(StepUntil(5, 300, [&] {
        turningAt.x += 6;
        runtime->input().TouchMove(kTurnFinger, turningAt);
    })) << "the box never came into sight";
    runtime->input().TouchUp(kTurnFinger);
    const Vec3 p = body.InverseTransformPoint(box->transform().position());
    // The ratio below uses absolute values and would also accept a box behind the player, so the
    // sign of z is checked separately. 1.4281479 is the tangent of 55 degrees: at z = 10, x = 5
    // passes (10 > 7.1) and x = 8 fails (10 < 11.4).
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GT(std::fabs(p.z), 1.4281479f * std::fabs(p.x)) << "within 35 degrees of straight ahead";
    EXPECT_EQ(Dialog().GetMessage().GetText(), kTexts[2]);

    // Shoot it: aim with a sliding finger, fire with the right stick.
    TapDialog();
    ASSERT_EQ(Step(), 6);
    EXPECT_TRUE(Input().EnableShootingInput());
    StepFrames(1);
    EXPECT_FALSE(Hud().semiMask.GetVisible()) << "the fire half is lit while shooting is on";
    // A copy of the position, because the box may no longer exist while the loop below is still
    // aiming at it.
    const Vec3 boxAt = box->transform().position();
    StartTurning();
    runtime->input().TouchDown(kFireFinger, Input().ShootThumbCenterToScreen());
    ASSERT_TRUE(StepUntil(7, 900, [&] { SlideToward(boxAt); })) << "the box was never shot to pieces";
    runtime->input().TouchUp(kFireFinger);
    runtime->input().TouchUp(kTurnFinger);
    EXPECT_FALSE(arrow->activeInHierarchy()) << "the arrow goes with the box";
    EXPECT_EQ(Dialog().GetMessage().GetText(), kTexts[3]);

    // Kill the zombie that comes.
    TapDialog();
    ASSERT_EQ(Step(), 8);
    // Must hold before begin() is dereferenced on the next line.
    ASSERT_EQ(Battle().GetEnemies().size(), 1u);
    const std::string zombieName = Battle().GetEnemies().begin()->first;
    EXPECT_EQ(zombieName, "E_1");
    engine::Object* zombie = engine::Object::Find(zombieName);
    ASSERT_NE(zombie, nullptr);
    StepFrames(1);
    StartTurning();
    runtime->input().TouchDown(kFireFinger, Input().ShootThumbCenterToScreen());
    // The zombie can vanish before the step changes; the handle then tests false and the aiming
    // finger simply rests while frames go on.
    const engine::Handle<engine::Object> zombieBody = zombie;
    ASSERT_TRUE(StepUntil(9, 3000, [&] {
        if (zombieBody) SlideToward(zombieBody->transform().position());
    })) << "the zombie never left the table";
    runtime->input().TouchUp(kFireFinger);
    runtime->input().TouchUp(kTurnFinger);
    EXPECT_GT(ThePlayer().GetHp(), 0.0f);
    EXPECT_EQ(Battle().Killed(), 1);
    EXPECT_FALSE(LogContains("Remove Kill")) << "shot, not fallen out of the map";
    EXPECT_EQ(Dialog().GetMessage().GetText(), kTexts[4]);

    // The end: saved as no longer the first game, and into the battle.
    ASSERT_TRUE(State().FirstTimeGame());
    // This tap changes the scene, so the references and pointers taken from the tutorial above
    // must not be used after it.
    TapDialog();
    EXPECT_FALSE(State().FirstTimeGame());
    EXPECT_EQ(engine::Scenes::ActiveName(), "Dreadkin_Arena");
    // Sets the flag in memory back to true, so a false after Load can only have come from the
    // saved data.
    State().SetFirstTimeGame(true);
    ASSERT_TRUE(Dreadkin::GameApp::GetInstance().Load());
    EXPECT_FALSE(State().FirstTimeGame()) << "saved before the battle";
}

TEST_F(TutorialTest, TheTutorialHudHasItsDialogBetweenTheMaskAndTheAmmunitionAndNoBanner) {
    EnterTutorial();
    GameUIScript& hud = Hud();
    ASSERT_NE(hud.GetDialog(), nullptr);
    EXPECT_EQ(hud.GetDialog()->GetMode(), UIDialog::TAP_TO_DISMISS);
    const auto& controls = hud.m_UIManager->GetControls();
    // Gives a control's index in the panel list, or the list's size if it is absent, so a missing
    // dialog fails the second comparison.
    auto at = [&](const UIControl* c) {
        return std::find(controls.begin(), controls.end(), c) - controls.begin();
    };
    EXPECT_LT(at(&hud.semiMask), at(hud.GetDialog()));
    EXPECT_LT(at(hud.GetDialog()), at(&hud.bulletsLogo));
    EXPECT_FALSE(hud.dayInfoPanel->GetVisible()) << "no day banner in the tutorial";
    EXPECT_GT(hud.dayInfoPanel->aniStartTime, 0.0f) << "but its timer started";
}

TEST_F(TutorialTest, ATapDuringAnActingStepChangesNothing) {
    EnterTutorial();
    TapDialog();
    ASSERT_EQ(Step(), 2);
    TapDialog();
    EXPECT_EQ(Step(), 2) << "the hidden dialog takes no tap";
    // Calls the OK handler directly, which reaches the script even though the dialog is hidden.
    Hud().Yes();
    EXPECT_EQ(Step(), 2) << "an acting step's OK does nothing";
}

TEST_F(TutorialTest, TheBoxStraightAheadEndsTheLookAtOnce) {
    EnterTutorial();
    Hud().Yes();
    ASSERT_EQ(Step(), 2);
    // The circle comes to the player rather than the player to the circle.
    engine::Object::Find("Halo")->transform().SetPosition(ThePlayer().GetTransform()->position());
    StepFrames(1);
    ASSERT_EQ(Step(), 3);
    Hud().Yes();
    ASSERT_EQ(Step(), 4);
    engine::Object::Find("WoodBox")->transform().SetPosition(
        ThePlayer().GetTransform()->TransformPoint({0, 0, 5}));
    // A rotation other than zero is put in beforehand so that the zero expected below proves that
    // ending the look step clears it.
    Input().SetCameraRotation({0.5f, 0.25f});
    StepFrames(1);
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Input().CameraRotation(), (Vec2{0, 0}));
}

TEST_F(TutorialTest, TheZombieStepEndsWhenTheTableEmptiesAndTheLastStepStays) {
    EnterTutorial();
    TutorialScript& tutorial = Tutorial();
    // Seven advances from step 1 lead to step 8 with no frames between them, so no acting step has
    // to be played.
    for (int i = 0; i < 7; ++i)
        tutorial.GoToNextStep();
    ASSERT_EQ(Step(), 8);
    ASSERT_EQ(Battle().GetEnemies().size(), 1u);
    StepFrames(2);
    EXPECT_EQ(Step(), 8);
    // Emptying the table without a kill shows that the step watches the table itself.
    Battle().GetEnemies().clear();
    StepFrames(1);
    EXPECT_EQ(Step(), 9);
    tutorial.GoToNextStep();
    // The ninth step has index 8, so the count now stands one past it while CurrentStep still
    // returns the ninth step.
    EXPECT_EQ(tutorial.currentStepNum, 9) << "only the count moves on";
    EXPECT_EQ(dynamic_cast<Step9Script*>(tutorial.CurrentStep()),
              engine::Object::Find("Tutorial")->GetComponent<Step9Script>());
    StepFrames(2);
    EXPECT_EQ(engine::Scenes::ActiveName(), "Dreadkin_Tutorial");
}

TEST_F(TutorialTest, AMarkThatIsGoneDoesNotHoldTheTutorialUp) {
    EnterTutorial();
    Hud().Yes();
    ASSERT_EQ(Step(), 2);
    engine::Object::Destroy(engine::Object::Find("Halo"));
    StepFrames(2);
    ASSERT_EQ(Step(), 3) << "no circle to walk into";
    Hud().Yes();
    ASSERT_EQ(Step(), 4);
    engine::Object::Destroy(engine::Object::Find("WoodBox"));
    StepFrames(2);
    ASSERT_EQ(Step(), 5) << "no box to look at";
    // OK moves from step 5 to the shooting step 6, and a single frame without the box then carries
    // it on to 7.
    Hud().Yes();
    StepFrames(1);
    EXPECT_EQ(Step(), 7) << "nor to shoot";
}

}  // namespace
