/*
 * Plays the arena battle from start to end with made-up touches and keys, and checks what the
 * player, the camera and the weapons do in response. One test writes its input frame by frame and
 * carries a single life through to defeat; the other replays an input file against the runtime's
 * clock. Within each test the stages build on one another, since position, ammunition and camera
 * angle are compared with values read earlier in the same run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ArenaFixture.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/InputController.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "engine/InputScript.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec2;
using engine::Vec3;

constexpr float kStanding = 10001.1f;  // the floor's top plus the characters' one unit
constexpr float kWallFace = 0.75f;     // the middle wall runs along x at z 0, 1.5 thick

class ArenaBattleTest : public test_support::ArenaFixture {
protected:
    Vec3 Position() { return ThePlayer().GetTransform()->position(); }
    float Yaw() { return ThePlayer().GetTransform()->eulerAngles().y; }
    // Steps `frames` frames and widens [lowest, highest] by the player's height in each.
    void Walk(int frames) {
        // Stepping one frame at a time lets a hop or dip of a single frame widen the range; a look
        // at the end alone would miss it.
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            lowest = std::min(lowest, Position().y);
            highest = std::max(highest, Position().y);
        }
    }
    // The range starts inside out, so the first frame walked sets both ends.
    float lowest = 1e9f;
    float highest = -1e9f;
};

TEST_F(ArenaBattleTest, AScriptedLifeFromSpawnToDefeat) {
    EnterArena();
    Player& player = ThePlayer();
    InputController& input = *player.InputController();

    // Spawned at one of the arena's "Respawn" points, facing as it does.
    const Vec3 spawn = Position();
    bool atRespawn = false;
    for (engine::Object* point : engine::Object::FindAllWithTag("Respawn"))
        atRespawn = atRespawn || (point->transform().position() == spawn &&
                                  std::fabs(point->transform().eulerAngles().y - Yaw()) < 1e-3f);
    EXPECT_TRUE(atRespawn);
    EXPECT_EQ(player.GetState(), Player::IDLE_STATE);
    EXPECT_EQ(player.GetWeapon()->Name(), "MP5");

    // Every spawn point faces the middle wall: push forward and a little to the right.
    const Vec2 stick = input.ThumbCenterToScreen();
    runtime->input().TouchDown(0, stick);
    StepFrames(1);
    runtime->input().TouchMove(0, stick + Vec2(20, 80));
    Walk(60);
    EXPECT_EQ(player.GetState(), Player::RUN_STATE);
    EXPECT_TRUE(player.IsRunning());
    EXPECT_GT(engine::Vector3::Distance(spawn, Position()), 5.0f);
    Walk(300);
    const Vec3 atWall = Position();
    // The absolute value serves spawn points on either side of the wall: the player's middle stops
    // at z 1.15 or -1.15, which is 0.75 + 0.4.
    EXPECT_NEAR(std::fabs(atWall.z), kWallFace + 0.4f, 0.02f) << "stopped by the wall, its radius away";
    Walk(60);
    const Vec3 slid = Position();
    EXPECT_NEAR(slid.z, atWall.z, 1e-3f) << "still against the wall";
    EXPECT_GT(std::fabs(slid.x - atWall.x), 1.0f) << "sliding along it";
    // By now the range covers 420 walked frames (60 + 300 + 60), including the run into the wall
    // and the slide along it.
    EXPECT_FLOAT_EQ(lowest, kStanding);
    EXPECT_FLOAT_EQ(highest, kStanding) << "on the floor all the way";

    // Let go of the move stick; hold the fire stick right of its centre: fire and turn right.
    runtime->input().TouchUp(0);
    Weapon* mp5 = player.GetWeapon();
    const int bullets = mp5->BulletCount();
    const float yaw = Battle().GetCamera()->angelH;
    const Vec2 fire = input.ShootThumbCenterToScreen();
    runtime->input().TouchDown(1, fire + Vec2(40, 0));
    // 61 frames are just over a second, room for about 8.5 shots 0.12 s apart; asking for seven
    // leaves slack for when the first one falls.
    Walk(61);
    EXPECT_EQ(player.GetState(), Player::SHOOT_STATE);
    EXPECT_LE(mp5->BulletCount(), bullets - 7) << "about eight shots of 0.12 s in a second";
    EXPECT_GT(Battle().GetCamera()->angelH - yaw, 5.0f);
    // The camera's angle may be negative while the body's is compared as 0 to 360, so a turn is
    // added before the remainder: -30 becomes 330.
    EXPECT_NEAR(Yaw(), std::fmod(Battle().GetCamera()->angelH + 360.0f, 360.0f), 1e-2f);
    runtime->input().TouchUp(1);
    StepFrames(2);
    EXPECT_EQ(player.GetState(), Player::IDLE_STATE);
    const int afterFiring = mp5->BulletCount();
    StepFrames(10);
    EXPECT_EQ(mp5->BulletCount(), afterFiring) << "nothing more once the stick is let go";

    // The desktop's weapon buttons.
    runtime->input().KeyDown("2");
    // The frame between key down and key up gives the game a step in which the key is held.
    StepFrames(1);
    runtime->input().KeyUp("2");
    EXPECT_EQ(player.GetWeapon()->Name(), "Chainsaw");
    EXPECT_EQ(player.WeaponNameEnd(), "_Saw");
    runtime->input().KeyDown("1");
    StepFrames(1);
    runtime->input().KeyUp("1");
    // Compares the pointer, not the name: switching back must return the same gun object.
    EXPECT_EQ(player.GetWeapon(), mp5);

    // Hits, a second apart, then the lethal one.
    ScreenBloodScript& blood = *Battle().GetCamera()->ScreenBlood();
    player.OnHit(40.0f);
    EXPECT_FLOAT_EQ(player.GetHp(), 60.0f);
    EXPECT_FLOAT_EQ(blood.alpha, 1.0f);
    StepFrames(60);
    player.OnHit(40.0f);
    EXPECT_FLOAT_EQ(player.GetHp(), 20.0f);
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GamePlaying);
    StepFrames(60);
    player.OnHit(30.0f);
    // 20 - 30 would be -10; health stops at zero.
    EXPECT_FLOAT_EQ(player.GetHp(), 0.0f);
    EXPECT_EQ(player.GetState(), Player::DEAD_STATE);
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GameLose);

    // The body stays where it fell; the stick no longer moves it and the camera circles it.
    const Vec3 fell = Position();
    runtime->input().TouchDown(0, stick);
    StepFrames(1);
    runtime->input().TouchMove(0, stick + Vec2(0, 80));
    StepFrames(30);
    EXPECT_EQ(Position(), fell);
    const Vec3 eye = Battle().GetCamera()->transform().position() - fell;
    // Only the distance across the floor counts, so the camera's height above the body is left
    // out.
    EXPECT_NEAR(std::hypot(eye.x, eye.z), 3.0f, 1e-2f);
}

TEST_F(ArenaBattleTest, TheShippedWalkScriptWalksTurnsFiresAndSwitches) {
    std::string error;
    auto script =
        engine::InputScript::Load(std::string(DREADKIN_TEST_ASSETS_DIR) + "/input/arena-walk.txt", error);
    ASSERT_TRUE(script) << error;
    runtime->LoadSceneNow("Dreadkin_Arena");
    const float dt = 1.0f / 60.0f;
    // Times are absolute, counted from the runtime's start, so successive calls need growing
    // values; one already passed steps nothing. Each frame's input is fed up to the time that
    // frame will end at, before the step that uses it.
    auto runUntil = [&](float seconds) {
        while (runtime->clock().realtimeSinceStartup() < seconds) {
            script->Feed(runtime->clock().realtimeSinceStartup() + dt, runtime->input());
            runtime->Step(dt);
        }
    };
    runUntil(0.2f);
    const Vec3 spawn = Position();
    Weapon* mp5 = ThePlayer().GetWeapon();
    const int bullets = mp5->BulletCount();
    const float yaw = Battle().GetCamera()->angelH;

    runUntil(3.4f);
    EXPECT_GT(engine::Vector3::Distance(spawn, Position()), 10.0f);
    EXPECT_LT(mp5->BulletCount(), bullets);
    EXPECT_GT(Battle().GetCamera()->angelH, yaw + 5.0f) << "turned right with the fire stick";
    runUntil(4.6f);
    EXPECT_EQ(ThePlayer().GetWeapon()->Name(), "Chainsaw");
    runUntil(5.6f);
    EXPECT_EQ(ThePlayer().GetWeapon(), mp5);
    // A further second after the last event lets the player come to rest before the idle check.
    runUntil(script->endTime() + 1.0f);
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GamePlaying);
    EXPECT_FLOAT_EQ(Position().y, kStanding);
    EXPECT_EQ(ThePlayer().GetState(), Player::IDLE_STATE);
}

}  // namespace
