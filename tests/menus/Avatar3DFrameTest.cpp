/*
 * Runs the hub frame by frame and checks the character model that stands in it: its pose, the gun
 * it holds, the idle clip and the motions that interrupt it. A test enters the hub with a chosen
 * battle loadout, then steps the clock to a time measured from the frame's lastMotionTime and asks
 * which clip is playing. The clock only moves forward, so the times within a test have to rise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArmouryFixture.hpp"
#include "engine/Animation.hpp"
#include "engine/Math.hpp"
#include "engine/Time.hpp"

namespace {

using Dreadkin::WeaponExistState;
using menus_test::ArmouryFixture;

// The hub's turning character, which the hub panel moves every frame.
class Avatar3DFrameTest : public ArmouryFixture {
protected:
    // Enters the hub with `first` in the first battle slot (none when empty).
    void EnterWith(const std::string& first) {
        // The battle map holds weapon indices, -1 for an empty slot. An empty name clears all
        // three; otherwise the weapon is made owned and put in slot 0, and this code leaves the
        // other slots alone.
        EnterHub([&](Dreadkin::GameState& state) {
            if (first.empty()) {
                state.GetRectToWeaponMap() = {-1, -1, -1};
                return;
            }
            WeaponNamed(first).SetExist(WeaponExistState::Owned);
            state.GetRectToWeaponMap()[0] = IndexOf(first);
        });
    }
    Avatar3DFrame& Frame() { return *HubPanel().avatar3DFrame; }
    engine::Animation& Clips() { return *Frame().GetModel()->GetComponent<engine::Animation>(); }
    // Steps until the clock passes `t`.
    void StepPast(float t) {
        // Ends on the first frame strictly later than t; a time already passed steps nothing.
        while (runtime->clock().time() <= t)
            StepFrames(1);
    }
};

TEST_F(Avatar3DFrameTest, TheCharacterHoldsItsFirstBattleWeaponTurnedAndScaled) {
    EnterWith("MP5");
    engine::Object* model = Frame().GetModel();
    ASSERT_NE(model, nullptr);
    const engine::Transform& body = model->transform();
    const engine::Vec3 at = body.position();
    EXPECT_NEAR(at.x, -100.2998f, 1e-4f);
    EXPECT_NEAR(at.y, -1.0672753f, 1e-4f);
    EXPECT_NEAR(at.z, 3.420711f, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::ToEuler(body.rotation()).y, 200.0f, 1e-3f);
    EXPECT_EQ(body.localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(GunInHand(Frame()), "Gun_MP5");
    EXPECT_TRUE(Clips().IsPlaying("Idle01"));
    EXPECT_EQ(Clips()["Idle01"]->wrapMode, engine::WrapMode::Loop);
}

TEST_F(Avatar3DFrameTest, WithoutABattleWeaponTheCharacterHoldsNone) {
    EnterWith("");
    ASSERT_NE(Frame().GetModel(), nullptr);
    EXPECT_EQ(GunInHand(Frame()), "");
    EXPECT_TRUE(Clips().IsPlaying("Idle01"));
    // The idle motion of a weapon without a suffix.
    StepPast(Frame().lastMotionTime + 7.05f);
    EXPECT_TRUE(Clips().IsPlaying("Standby03"));
}

TEST_F(Avatar3DFrameTest, IdleMotionsEverySevenSecondsByTheWeaponsKind) {
    struct Beat {
        float after;  // seconds since the model was made
        const char* playing;
    };
    struct Case {
        const char* weapon;
        const char* idle;
        // A motion is due seven seconds after the last one began, not after it ended: Standby03
        // starts near 7 and ends near 9.5, yet the next has begun by 14.2. The times keep a little
        // clear of each switch because a change shows on a whole frame.
        std::vector<Beat> beats;
    } const cases[] = {
        // Standby03 (2.5 s long) clamps at its end, then the idle clip comes back.
        {"MP5",
         "Idle01",
         {{6.9f, "Idle01"},
          {7.1f, "Standby03"},
          {9.5f, "Standby03"},
          {9.7f, "Idle01"},
          {14.2f, "Standby03"}}},
        {"Remington 870", "Idle01_Shotgun", {{7.1f, "Standby03"}, {9.7f, "Idle01_Shotgun"}}},
        // Running and idle take turns.
        {"RPG-7",
         "Idle01_RPG",
         {{6.9f, "Idle01_RPG"},
          {7.1f, "Run01_RPG"},
          {14.0f, "Run01_RPG"},
          {14.25f, "Idle01_RPG"},
          {21.4f, "Run01_RPG"}}},
        {"PGM", "Idle01_RPG", {{7.1f, "Run01_RPG"}, {14.25f, "Idle01_RPG"}}},
        // The saw's swing (0.4 s), then its end clamped, then idle after twice the end's length.
        {"Chainsaw",
         "Idle01_Saw",
         {{6.9f, "Idle01_Saw"},
          {7.1f, "Shoot01_Saw"},
          {7.55f, "Shoot01_Saw2"},
          {7.85f, "Idle01_Saw"},
          {14.2f, "Shoot01_Saw"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // gtest has already run SetUp and will run TearDown after the body, so calling them in
        // this order keeps the pairs balanced and gives each weapon a fresh start.
        TearDown();
        SetUp();
        EnterWith(c.weapon);
        ASSERT_TRUE(Clips().IsPlaying(c.idle));
        // Copied before stepping, so that the beats are measured from one start even when the
        // frame updates the field.
        const float made = Frame().lastMotionTime;
        for (const Beat& beat : c.beats) {
            StepPast(made + beat.after);
            EXPECT_TRUE(Clips().IsPlaying(beat.playing)) << beat.after << " s: " << beat.playing;
        }
    }
}

TEST_F(Avatar3DFrameTest, DraggingAcrossTheFrameTurnsTheCharacter) {
    EnterWith("MP5");
    const float before = engine::Quaternion::ToEuler(Frame().GetModel()->transform().rotation()).y;
    runtime->input().TouchDown(4, {200, 300});
    StepFrames(1);
    runtime->input().TouchMove(4, {230, 300});
    StepFrames(1);
    runtime->input().TouchUp(4);
    StepFrames(1);
    const float after = engine::Quaternion::ToEuler(Frame().GetModel()->transform().rotation()).y;
    // One degree per unit dragged, and a drag to the right lowers the angle: 30 units take it from
    // 200 to 170. The tolerance covers the trip through the quaternion.
    EXPECT_NEAR(after, before - 30.0f, 1e-2f);
}

}  // namespace
