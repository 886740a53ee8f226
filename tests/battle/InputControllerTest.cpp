/*
 * Drives the touch and keyboard controllers with scripted fingers and keys, frame by frame, and
 * checks the directions, turns and shots that come out. One fixture feeds a lone controller:
 * events go into the runtime, a snapshot makes a frame of them, and ProcessInput fills an
 * InputInfo. The other steps a battle, where the same input moves the player, fires weapons and
 * works the debug keys. A finger counts only from the frame after its landing, so the number and
 * order of frames matter. The touch-screen switch is static and is put back after each
 * lone-controller test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ArenaFixture.hpp"
#include "battle/InputInfo.hpp"
#include "battle/TPSInputController.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "battle/TopWatchingCameraScript.hpp"
#include "battle/TopWatchingInputController.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec2;

// A controller on its own, fed by the engine's input snapshot (no battle, no player).
class InputControllerTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        controller.Init();
    }
    void TearDown() override {
        InputController::SetTouchScreen(true);
        GameFixture::TearDown();
    }
    // Runs one frame of 1/60 s by hand. The snapshot has to come first, since it turns the finger
    // and key events given so far into the state that ProcessInput reads.
    InputInfo Frame() {
        runtime->input().Snapshot(1.0f / 60.0f);
        InputInfo info;
        controller.ProcessInput(1.0f / 60.0f, info);
        return info;
    }
    // A finger put down at `down` and held there for a frame, so that it is tracked.
    void Press(int finger, Vec2 down) {
        runtime->input().TouchDown(finger, down);
        Frame();
        // The first frame only sees the landing; the finger counts from this second one, in which
        // it lies still.
        Frame();
    }
    Vec2 MoveCentre() const { return controller.ThumbCenterToScreen(); }
    Vec2 FireCentre() const { return controller.ShootThumbCenterToScreen(); }

    TPSInputController controller;
};

TEST_F(InputControllerTest, StickGeometryFollowsTheScreen) {
    struct Case {
        int width, height;
        Vec2 move, fire;  // centres in touch coordinates
        Vec2 moveGui;
        float radius;
    };
    // Touch coordinates count up from the bottom and GUI ones down from the top, so the two y
    // values add up to the height: 640 - 110 = 530 and 768 - 204 = 564. The half-size screen
    // halves everything, the radius of 85 becoming 42.5, while 1024x768 keeps the radius and only
    // shifts the centres.
    const Case cases[] = {
        {960, 640, {110, 110}, {852, 110}, {110, 530}, 85.0f},
        {480, 320, {55, 55}, {426, 55}, {55, 265}, 42.5f},
        {1024, 768, {98, 204}, {928, 204}, {98, 564}, 85.0f},
    };
    for (const Case& c : cases) {
        runtime->SetScreenSize(c.width, c.height);
        // A new controller is initialised after each size is set, because the fixture's own ran
        // Init before the size changed.
        TPSInputController fresh;
        fresh.Init();
        EXPECT_EQ(fresh.ThumbCenterToScreen(), c.move) << c.width;
        EXPECT_EQ(fresh.ShootThumbCenterToScreen(), c.fire) << c.width;
        EXPECT_EQ(fresh.ThumbCenter(), c.moveGui) << c.width;
        EXPECT_EQ(fresh.LastShootTouch(), c.fire) << c.width;
        EXPECT_FLOAT_EQ(fresh.ThumbRadius(), c.radius) << c.width;
    }
}

TEST_F(InputControllerTest, TheMoveStickDeflectsInsideAndPushesToTheSquareOutside) {
    struct Case {
        const char* name;
        Vec2 offset;  // from the centre, where the tracked finger goes
        float x, y;
    };
    // Inside the stick the deflection is offset over radius: -17 / 85 = -0.2 and 34 / 85 = 0.4.
    // Further out both parts are divided by the larger one, so the direction survives: (170, 85)
    // gives (1, 0.5) and (-42.5, -170) gives (-0.25, -1). Clamping each part by itself would give
    // (1, 1) and (-0.5, -1) instead.
    const Case cases[] = {
        {"centre", {0, 0}, 0.0f, 0.0f},
        {"halfway right", {42.5f, 0}, 0.5f, 0.0f},
        {"inside up-left", {-17, 34}, -0.2f, 0.4f},
        {"on the rim", {85, 0}, 1.0f, 0.0f},
        {"far out at 45 degrees", {300, 300}, 1.0f, 1.0f},
        {"out along the right edge", {170, 85}, 1.0f, 0.5f},
        {"out along the bottom edge", {-42.5f, -170}, -0.25f, -1.0f},
        {"straight down", {0, -200}, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        Press(0, MoveCentre());
        runtime->input().TouchMove(0, MoveCentre() + c.offset);
        const InputInfo info = Frame();
        EXPECT_FLOAT_EQ(controller.TouchX(), c.x) << c.name;
        EXPECT_FLOAT_EQ(controller.TouchY(), c.y) << c.name;
        // The knob follows the limited deflection, so at 45 degrees it sits at (85, 85) from the
        // centre, on the square's corner and beyond the circle's rim.
        EXPECT_EQ(controller.LastTouchPos(), MoveCentre() + Vec2(c.x, c.y) * 85.0f) << c.name;
        EXPECT_EQ(info.IsMoving(), c.x != 0.0f || c.y != 0.0f) << c.name;
        runtime->input().TouchUp(0);
        Frame();
        EXPECT_EQ(controller.GetMoveTouchFingerID(), -1) << c.name;
    }
}

TEST_F(InputControllerTest, AFingerLandingOutsideTheMoveStickDoesNotMoveThePlayer) {
    Press(0, MoveCentre() + Vec2(120, 0));
    runtime->input().TouchMove(0, MoveCentre() + Vec2(100, 0));
    const InputInfo info = Frame();
    EXPECT_FALSE(info.IsMoving());
    EXPECT_EQ(controller.GetMoveTouchFingerID(), -1);
}

TEST_F(InputControllerTest, TheFireStickFiresAndTurns) {
    runtime->input().TouchDown(1, FireCentre());
    EXPECT_FALSE(Frame().fire) << "a finger counts from its first still or moved frame";
    InputInfo info = Frame();
    EXPECT_TRUE(info.fire);
    EXPECT_FALSE(info.stopFire);
    EXPECT_FLOAT_EQ(controller.CameraRotation().x, 0.0f);

    runtime->input().TouchMove(1, FireCentre() + Vec2(40, 0));
    Frame();
    info = Frame();  // held still 40 pixels right of the centre
    EXPECT_TRUE(info.fire);
    // The turn grows with the finger's distance from the centre, 0.005 for each pixel: 40 * 0.005
    // = 0.2.
    EXPECT_FLOAT_EQ(controller.CameraRotation().x, 0.2f);
    EXPECT_EQ(controller.LastShootTouch(), FireCentre() + Vec2(40, 0));

    runtime->input().TouchMove(1, FireCentre() + Vec2(-170, 0));
    Frame();
    info = Frame();  // slid out to the left and held
    EXPECT_TRUE(info.fire);
    // The turn uses the finger's full distance, -170 * 0.005 = -0.85, although the knob position
    // checked below stops at 85 pixels.
    EXPECT_FLOAT_EQ(controller.CameraRotation().x, -0.85f);
    EXPECT_EQ(controller.LastShootTouch(), FireCentre() + Vec2(-85, 0)) << "the knob stays on the rim";

    runtime->input().TouchUp(1);
    info = Frame();
    EXPECT_FALSE(info.fire);
    EXPECT_TRUE(info.stopFire) << "lifting already stops the fire";
    EXPECT_EQ(controller.LastShootTouch(), FireCentre());
    EXPECT_EQ(controller.GetShootingTouchFingerID(), -1);
    EXPECT_TRUE(Frame().stopFire);
}

TEST_F(InputControllerTest, DraggingOffTheSticksTurnsTheView) {
    const Vec2 start{480, 400};
    Press(2, start);
    runtime->input().TouchMove(2, start + Vec2(10, 5));
    Frame();
    EXPECT_EQ(controller.CameraRotation(), Vec2(0, 0)) << "the first move only starts the drag";
    runtime->input().TouchMove(2, start + Vec2(30, -5));
    const InputInfo info = Frame();
    // From (10, 5) to (30, -5) the finger moves (20, -10), and the view turns by 0.3 of that
    // sideways and 0.16 of it vertically: 6.0 and -1.6. The landing point plays no part; measured
    // from there, 30 pixels would give 9.
    EXPECT_FLOAT_EQ(controller.CameraRotation().x, 6.0f);
    EXPECT_FLOAT_EQ(controller.CameraRotation().y, -1.6f);
    EXPECT_FALSE(info.fire);
    EXPECT_EQ(controller.PhaseStr(), "Moved2 p:510,395");
}

TEST_F(InputControllerTest, TheSwitchesLockMovementShootingAndTurning) {
    Press(0, MoveCentre());
    runtime->input().TouchDown(1, FireCentre() + Vec2(10, 0));
    Frame();
    runtime->input().TouchMove(0, MoveCentre() + Vec2(0, 85));
    InputInfo info = Frame();
    ASSERT_TRUE(info.fire);
    ASSERT_TRUE(info.IsMoving());

    // Both fingers stay down, so what stops now is stopped by the switches and not by a lifted
    // finger.
    controller.SetEnableShootingInput(false);
    controller.SetEnableMoveInput(false);
    info = Frame();
    EXPECT_FALSE(info.fire);
    EXPECT_FALSE(info.IsMoving());
    EXPECT_LT(info.moveDirection.y, 0.0f) << "the downward part stays";

    controller.SetEnableMoveInput(true);
    // Shooting is still switched off here. With turning locked as well, the finger sliding from 20
    // to 30 pixels right of the centre has to leave the rotation at zero.
    controller.SetEnableTurningAround(false);
    runtime->input().TouchMove(1, FireCentre() + Vec2(20, 0));
    Frame();
    runtime->input().TouchMove(1, FireCentre() + Vec2(30, 0));
    info = Frame();
    EXPECT_FALSE(info.fire);
    EXPECT_FLOAT_EQ(controller.CameraRotation().x, 0.0f);
    EXPECT_TRUE(info.IsMoving());
}

TEST_F(InputControllerTest, AThirdFingerIsNotLookedAt) {
    Press(0, {480, 400});
    Press(1, {500, 420});
    // Fingers 0 and 1 rest off both sticks but use up the two touches that are examined, so this
    // one does nothing even on the centre of the fire stick.
    Press(2, FireCentre());
    const InputInfo info = Frame();
    EXPECT_FALSE(info.fire);
    EXPECT_TRUE(info.stopFire);
}

TEST_F(InputControllerTest, ANewRuntimeStartsWithTouches) {
    InputController::SetTouchScreen(false);
    Restart();
    EXPECT_TRUE(InputController::TouchScreen());
}

TEST_F(InputControllerTest, OffThePhoneTheButtonsAndAxesDrive) {
    InputController::SetTouchScreen(false);
    runtime->input().KeyDown("Space");
    runtime->input().KeyDown("W");
    InputInfo info = Frame();
    EXPECT_TRUE(info.fire);
    EXPECT_EQ(info.moveDirection.z, 1.0f);
    runtime->input().KeyUp("Space");
    runtime->input().KeyUp("W");
    runtime->input().KeyDown("A");
    info = Frame();
    EXPECT_TRUE(info.stopFire);
    EXPECT_EQ(info.moveDirection.x, -1.0f);
}

// The controllers inside a battle: the player's frame, the weapon buttons and the debug keys.
class BattleInputTest : public test_support::ArenaFixture {};

TEST_F(BattleInputTest, TheThirdPersonControllerMovesInThePlayersFrameAndSwitchesWeapons) {
    EnterArena();
    Player& player = ThePlayer();
    Battle().GetCamera()->angelH = 90.0f;  // the camera turns the player to its yaw
    auto* controller = dynamic_cast<TPSInputController*>(player.InputController());
    ASSERT_NE(controller, nullptr);
    const Vec2 centre = controller->ThumbCenterToScreen();
    runtime->input().TouchDown(0, centre);
    StepFrames(2);
    runtime->input().TouchMove(0, centre + Vec2(0, 85));
    StepFrames(1);
    EXPECT_NEAR(controller->MoveDirection().x, 1.0f, 1e-5f) << "forward is the player's facing, here +x";
    // Gravity is part of the move: 9.81 * 10 / 60 = 1.635 downwards for one frame.
    EXPECT_NEAR(controller->MoveDirection().y, -9.81f * 10.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(player.IsRunning());

    runtime->input().KeyDown("2");
    StepFrames(1);
    EXPECT_EQ(player.GetWeapon()->Name(), "Chainsaw");
    runtime->input().KeyUp("2");
    runtime->input().KeyDown("1");
    StepFrames(1);
    EXPECT_EQ(player.GetWeapon()->Name(), "MP5");
}

TEST_F(BattleInputTest, DebugKeysKillHealAndRaiseTheLevel) {
    EnterArena();
    const int level = State().LevelNum();
    runtime->input().KeyDown("N");
    StepFrames(3);
    EXPECT_EQ(State().LevelNum(), level + 1) << "once per press";
    EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), std::to_string(level + 1)), 1);
    EXPECT_TRUE(std::filesystem::exists(GameApp::GetInstance().SaveFilePath()));

    ThePlayer().OnHit(30.0f);
    runtime->input().KeyDown("H");
    StepFrames(1);
    runtime->input().KeyUp("H");
    EXPECT_FLOAT_EQ(ThePlayer().GetHp(), 100.0f);
    runtime->input().KeyDown("K");
    StepFrames(1);
    EXPECT_EQ(ThePlayer().GetState(), Player::DEAD_STATE);
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GameLose);
}

// The level-up key at the top level keeps it there, and the save it makes still loads; a level past the
// top (set by hand) comes down to it rather than wrapping round.
TEST_F(BattleInputTest, TheLevelUpKeyHoldsTheLevelAtItsTop) {
    EnterArena();
    // 999 is the top itself, 1000 is just past it, and 2147483647 is the largest 32-bit int, where
    // adding one before applying the limit would overflow.
    for (const int level : {999, 1000, 2147483647}) {
        State().SetLevelNum(level);
        runtime->input().KeyDown("N");
        StepFrames(1);
        // The key acts once per press, so its release has to be seen before the next level is
        // tried.
        runtime->input().KeyUp("N");
        StepFrames(1);
        EXPECT_EQ(State().LevelNum(), 999) << level;
        // Loading would pull the weapons from under the battle; whether it would load is enough.
        std::string why;
        EXPECT_TRUE(State().CanLoad(test_support::ReadWholeFile(GameApp::GetInstance().SaveFilePath()), &why))
            << level << ": " << why;
    }
}

TEST_F(BattleInputTest, TheTopDownControllerFiresDirectlyInTheSpawnFrame) {
    // EnterArena is not used, because the camera script has to be exchanged between loading the
    // scene and GameApp's Init; the battle then takes the top-down camera, as the assertion below
    // confirms.
    runtime->LoadSceneNow("Dreadkin_Arena");
    engine::Object* camera = engine::Object::Find("Main Camera");
    camera->GetComponent<TPSSimpleCameraScript>()->SetEnabled(false);
    auto* topDown = camera->AddComponent<TopWatchingCameraScript>();
    topDown->cameraDistanceFromPlayerWhenIdle = {0, 12, -6};
    GameApp::GetInstance().Init();
    StepFrames(1);
    ASSERT_EQ(Battle().GetCamera(), topDown);
    Player& player = ThePlayer();
    auto* controller = dynamic_cast<TopWatchingInputController*>(player.InputController());
    ASSERT_NE(controller, nullptr);
    const engine::Vec3 offset = topDown->absoluteDistanceFromPlayer;
    EXPECT_NEAR(offset.x, 0.0f, 1e-2f);
    EXPECT_NEAR(offset.y, 12.0f, 1e-2f);
    EXPECT_NEAR(offset.z, -6.0f, 1e-2f);

    AdvanceTo(runtime->clock().time() + 1.0f);  // past the rifle's interval from the clock's start
    Weapon* mp5 = player.GetWeapon();
    const int bullets = mp5->BulletCount();
    runtime->input().TouchDown(1, controller->ShootThumbCenterToScreen());
    StepFrames(3);
    EXPECT_LT(mp5->BulletCount(), bullets) << "the stick fires the weapon itself";
    EXPECT_EQ(player.GetState(), Player::IDLE_STATE) << "the state machine sees no fire";

    topDown->angelH = 90.0f;  // the player faces +x from the next frame
    runtime->input().TouchDown(0, controller->ThumbCenterToScreen());
    StepFrames(2);
    runtime->input().TouchMove(0, controller->ThumbCenterToScreen() + Vec2(0, 85));
    StepFrames(1);
    EXPECT_NEAR(controller->MoveDirection().z, 1.0f, 1e-5f)
        << "forward is the spawn point's, whatever the facing";
    // Gravity adds 9.81 / 60 = 0.1635 here, a tenth of what the third-person controller applies.
    EXPECT_NEAR(controller->MoveDirection().y, -9.81f / 60.0f, 1e-4f);
}

}  // namespace
