/*
 * Checks how the joystick, wheel, rotation and zoom controls turn finger movement into angles and
 * distances. Each gesture test runs a table: the steps are fed to a new control, the events its
 * parent recorded are compared in order, and then the state left in the control is checked. Angles
 * are in radians, start at 0 to the right of the centre and grow counterclockwise with y pointing
 * up. The answer expected in a step tells whether the control takes the touch, which differs
 * between controls that capture a finger and those that watch it until a gesture starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "uikit/UIJoystickButton.hpp"
#include "uikit/UIRotate.hpp"
#include "uikit/UIWheelButton.hpp"
#include "uikit/UIZoom.hpp"

namespace {
using ui_test::RecordingContainer;
using ui_test::Touch;

using ui_test::B;
using ui_test::C;
using ui_test::E;
using ui_test::M;
using ui_test::S;
using ui_test::Step;

// The joystick, wheel and rotation area sit on (100, 100, 100, 100), centred on (150, 150).
constexpr engine::Rect kRect{100, 100, 100, 100};

// The meaning of the numbers depends on the command: the joystick's Move has an angle and a
// distance, Rotate an angle and 0, Zoom a change of distance and 0.
struct Event {
    int command;
    float wparam, lparam;
};

using ui_test::Feed;

void ExpectEvents(const RecordingContainer& parent, const std::vector<Event>& expected,
                  const std::string& name) {
    // ASSERT leaves this helper only. It guards the indexing below, while the calling test goes on
    // to its own checks.
    ASSERT_EQ(parent.events.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parent.events[i].command, expected[i].command) << name << " event " << i;
        // The expected angles are rounded decimals, so they are compared within a tolerance.
        EXPECT_NEAR(parent.events[i].wparam, expected[i].wparam, 1e-5f) << name << " event " << i;
        EXPECT_NEAR(parent.events[i].lparam, expected[i].lparam, 1e-5f) << name << " event " << i;
    }
}

// The joystick captures the finger that goes down on it and follows it off the rectangle. A Move
// reports the angle and the distance from the centre after the limits are applied, and the thumb
// stands where the reported values point, not under the finger.
TEST(JoystickTest, GestureRules) {
    using J = UIJoystickButton;
    struct Case {
        std::string name;
        // -1 switches a limit off.
        float minDistance, maxDistance;
        std::vector<Step> steps;
        std::vector<Event> events;
        UIButtonBase::State state;
        engine::Vec2 thumb;
    };
    // In the first case the finger is at (3, 4) from the centre, so the distance is 5 and the
    // angle atan2(4, 3) = 0.927. With a minimum of 20, a finger 5 to the right puts the thumb at
    // 150 + 20 = 170. With a maximum of 80, a finger 200 below puts it at 150 - 80 = 70, at the
    // angle 3pi/2 = 4.712 and not -pi/2.
    const std::vector<Case> cases = {
        {"no limits: the raw distance",
         -1,
         -1,
         {{B, 150, 150, 0, true}, {M, 153, 154, 0, true}},
         {{J::Down, 0, 0}, {J::Move, 0.9272952f, 5}},
         UIButtonBase::Pressed,
         {153, 154}},
        {"a finger 5 away reads the minimum 20",
         20,
         -1,
         {{B, 150, 150, 0, true}, {M, 155, 150, 0, true}},
         {{J::Down, 0, 0}, {J::Move, 0, 20}},
         UIButtonBase::Pressed,
         {170, 150}},
        {"a finger 200 below reads the maximum 80, followed off the rectangle",
         -1,
         80,
         {{B, 150, 150, 0, true}, {M, 150, -50, 0, true}},
         {{J::Down, 0, 0}, {J::Move, 4.712389f, 80}},
         UIButtonBase::Pressed,
         {150, 70}},
        {"straight left is pi",
         -1,
         -1,
         {{B, 150, 150, 0, true}, {M, 120, 150, 0, true}},
         {{J::Down, 0, 0}, {J::Move, 3.1415927f, 30}},
         UIButtonBase::Pressed,
         {120, 150}},
        {"lifting puts the thumb back",
         -1,
         -1,
         {{B, 150, 150, 0, true}, {M, 180, 150, 0, true}, {E, 180, 150, 0, true}},
         {{J::Down, 0, 0}, {J::Move, 0, 30}, {J::Up, 0, 0}},
         UIButtonBase::Normal,
         {150, 150}},
        {"stationary and canceled keep it captured without an event",
         -1,
         -1,
         {{B, 150, 150, 0, true}, {S, 150, 150, 0, true}, {C, 150, 150, 0, true}},
         {{J::Down, 0, 0}},
         UIButtonBase::Pressed,
         {150, 150}},
        {"another finger is not taken",
         -1,
         -1,
         {{B, 150, 150, 0, true}, {M, 180, 150, 1, false}, {E, 180, 150, 1, false}},
         {{J::Down, 0, 0}},
         UIButtonBase::Pressed,
         {150, 150}},
        {"down outside",
         -1,
         -1,
         {{B, 300, 300, 0, false}, {M, 180, 150, 0, false}},
         {},
         UIButtonBase::Normal,
         {150, 150}},
    };
    for (const Case& c : cases) {
        RecordingContainer parent;
        UIJoystickButton stick;
        stick.SetParent(&parent);
        stick.SetRect(kRect);
        // The limits must be in place before the steps are fed, since the expected events depend
        // on them.
        stick.SetMinDistance(c.minDistance);
        stick.SetMaxDistance(c.maxDistance);
        Feed(stick, c.steps, c.name);
        ExpectEvents(parent, c.events, c.name);
        EXPECT_EQ(stick.GetState(), c.state) << c.name;
        // The sprites of all three states follow the thumb, so a change of state does not make it
        // jump.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(stick.GetSprite(i)->GetPosition().x, c.thumb.x, 1e-4f) << c.name;
            EXPECT_NEAR(stick.GetSprite(i)->GetPosition().y, c.thumb.y, 1e-4f) << c.name;
        }
    }
}

TEST(JoystickTest, SettingDirectionAndDistanceMovesTheThumb) {
    UIJoystickButton stick;
    stick.SetRect(kRect);
    stick.SetDirection(3.1415927f);
    // The distance is still 0, so the direction alone leaves the thumb on the centre.
    EXPECT_FLOAT_EQ(stick.GetSprite(0)->GetPosition().x, 150);
    stick.SetDistance(40);
    // The direction set earlier takes effect now: 40 towards pi gives 150 - 40 = 110.
    EXPECT_NEAR(stick.GetSprite(2)->GetPosition().x, 110, 1e-4f);
    EXPECT_NEAR(stick.GetSprite(2)->GetPosition().y, 150, 1e-4f);
}

// Like the joystick, the wheel captures its finger and follows it off the rectangle, but it
// reports an angle alone and keeps that angle after the lift.
TEST(WheelTest, GestureRules) {
    using W = UIWheelButton;
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::vector<Event> events;
        UIButtonBase::State state;
        float direction;
    };
    // The finger goes down at (190, 150), which is angle 0. From there (150, 10), straight below
    // the centre, reads 3pi/2 = 4.712, and (120, 180), at (-30, 30) from the centre, reads 3pi/4 =
    // 2.356.
    const std::vector<Case> cases = {
        {"turned below the centre, off the rectangle",
         {{B, 190, 150, 0, true}, {M, 150, 10, 0, true}},
         {{W::Down, 0, 0}, {W::Rotate, 4.712389f, 0}},
         UIButtonBase::Pressed,
         4.712389f},
        {"lifting keeps the angle",
         {{B, 190, 150, 0, true}, {M, 120, 180, 0, true}, {E, 120, 180, 0, true}},
         {{W::Down, 0, 0}, {W::Rotate, 2.3561945f, 0}, {W::Up, 0, 0}},
         UIButtonBase::Normal,
         2.3561945f},
        {"stationary keeps it captured without an event",
         {{B, 190, 150, 0, true}, {S, 190, 150, 0, true}},
         {{W::Down, 0, 0}},
         UIButtonBase::Pressed,
         0},
        {"another finger is not taken",
         {{B, 190, 150, 0, true}, {M, 150, 190, 1, false}},
         {{W::Down, 0, 0}},
         UIButtonBase::Pressed,
         0},
        {"down outside", {{B, 90, 150, 0, false}}, {}, UIButtonBase::Normal, 0},
    };
    for (const Case& c : cases) {
        RecordingContainer parent;
        UIWheelButton wheel;
        wheel.SetParent(&parent);
        wheel.SetRect(kRect);
        Feed(wheel, c.steps, c.name);
        ExpectEvents(parent, c.events, c.name);
        EXPECT_EQ(wheel.GetState(), c.state) << c.name;
        EXPECT_NEAR(wheel.GetDirection(), c.direction, 1e-5f) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(wheel.GetSprite(i)->GetRotation(), c.direction, 1e-5f) << c.name;
        // The wheel turns in place: its sprite stays on the centre, whereas the joystick's moves.
        EXPECT_FLOAT_EQ(wheel.GetSprite(0)->GetPosition().x, 150) << c.name;
    }
}

TEST(RotateTest, GestureRules) {
    using R = UIRotate;
    // On a circle of radius 40 about the centre: angle 0 at (190, 150), pi/4 at (180, 180), pi/2 at
    // (150, 190), 3pi/4 at (120, 180), 7pi/4 at (180, 120).
    struct Case {
        std::string name;
        float minRotate;
        std::vector<Step> steps;
        std::vector<Event> events;
        bool rotating;
    };
    // With a threshold of 1, the first move has turned pi/4 = 0.785 and stays silent. The second
    // reaches pi/2 = 1.571, which sends Begin and the whole turn so far, and from then on each
    // Rotate carries the step since the last one. A move from 0 to 7pi/4 = 5.498 is read as 5.498
    // - 2pi = -0.785, the shorter way round.
    const std::vector<Case> cases = {
        {"small steps add up past the threshold",
         1.0f,
         {{B, 190, 150, 0, false}, {M, 180, 180, 0, false}, {M, 150, 190, 0, true}, {M, 120, 180, 0, true}},
         {{R::Begin, 0, 0}, {R::Rotate, 1.5707964f, 0}, {R::Rotate, 0.7853982f, 0}},
         true},
        {"a turn past half a circle reads the shorter way",
         0,
         {{B, 190, 150, 0, false}, {M, 180, 120, 0, true}},
         {{R::Begin, 0, 0}, {R::Rotate, -0.7853982f, 0}},
         true},
        {"lifting inside ends the rotation",
         0,
         {{B, 190, 150, 0, false}, {M, 180, 180, 0, true}, {E, 180, 180, 0, true}},
         {{R::Begin, 0, 0}, {R::Rotate, 0.7853982f, 0}, {R::End, 0, 0}},
         false},
        {"lifting before the threshold sends nothing",
         1.0f,
         {{B, 190, 150, 0, false}, {M, 180, 180, 0, false}, {E, 180, 180, 0, false}},
         {},
         false},
        {"lifting outside sends no end",
         0,
         {{B, 190, 150, 0, false}, {M, 180, 180, 0, true}, {M, 300, 300, 0, false}, {E, 300, 300, 0, false}},
         {{R::Begin, 0, 0}, {R::Rotate, 0.7853982f, 0}},
         true},
        {"stationary, canceled and other fingers are left alone",
         0,
         {{B, 190, 150, 0, false}, {S, 180, 180, 0, false}, {C, 180, 180, 0, false}, {M, 180, 180, 1, false}},
         {},
         false},
        {"down outside", 0, {{B, 300, 150, 0, false}, {M, 180, 180, 0, false}}, {}, false},
    };
    for (const Case& c : cases) {
        RecordingContainer parent;
        UIRotate rotate;
        rotate.SetParent(&parent);
        rotate.SetRect(kRect);
        // With a threshold of 0 the first move that turns already begins the rotation.
        rotate.SetMinRotate(c.minRotate);
        Feed(rotate, c.steps, c.name);
        ExpectEvents(parent, c.events, c.name);
        // A lift outside the rectangle is not taken, so in that case the control still counts as
        // rotating after the finger is gone.
        EXPECT_EQ(rotate.IsRotating(), c.rotating) << c.name;
    }
}

// The pinch begins when a second finger goes down inside, and the downs themselves are left to
// other controls. Each Zoom carries the change in the distance between the two tracked fingers
// since the last one, so it is negative when they close in.
TEST(ZoomTest, GestureRules) {
    using Z = UIZoom;
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::vector<Event> events;
        bool zooming;
    };
    // In the first case the distance goes from 100 to 150 to 200, which gives 50 twice. In the
    // third-finger case finger 0 is dropped, leaving (200, 100) and (100, 300), 223.607 apart.
    // Finger 1 then moves to (200, 200), the distance becomes 141.421, and the change is -82.185.
    const std::vector<Case> cases = {
        {"pinch out with either finger",
         {{B, 100, 100, 0, false}, {B, 200, 100, 1, false}, {M, 250, 100, 1, true}, {M, 50, 100, 0, true}},
         {{Z::Begin, 0, 0}, {Z::Zoom, 50, 0}, {Z::Zoom, 50, 0}},
         true},
        {"lifting one finger ends once, the second sends nothing",
         {{B, 100, 100, 0, false}, {B, 200, 100, 1, false}, {E, 100, 100, 0, true}, {E, 200, 100, 1, false}},
         {{Z::Begin, 0, 0}, {Z::End, 0, 0}},
         false},
        {"a finger that lifts off the area still ends the pinch",
         {{B, 100, 100, 0, false}, {B, 200, 100, 1, false}, {E, 900, 900, 1, true}},
         {{Z::Begin, 0, 0}, {Z::End, 0, 0}},
         false},
        {"a third finger replaces the older one and begins again",
         {{B, 100, 100, 0, false},
          {B, 200, 100, 1, false},
          {B, 100, 300, 2, false},
          {M, 120, 100, 0, false},
          {M, 200, 200, 1, true}},
         {{Z::Begin, 0, 0}, {Z::Begin, 0, 0}, {Z::Zoom, -82.18544f, 0}},
         true},
        {"one finger alone is no pinch",
         {{B, 100, 100, 0, false}, {M, 150, 100, 0, false}, {E, 150, 100, 0, false}},
         {},
         false},
        {"moves off the area and stationary touches are not taken",
         {{B, 100, 100, 0, false}, {B, 200, 100, 1, false}, {M, 900, 100, 1, false}, {S, 200, 100, 1, false}},
         {{Z::Begin, 0, 0}},
         true},
        {"a finger that begins outside is not tracked",
         {{B, 100, 100, 0, false}, {B, 900, 100, 1, false}, {M, 150, 100, 1, false}},
         {},
         false},
    };
    for (const Case& c : cases) {
        RecordingContainer parent;
        UIZoom zoom;
        zoom.SetParent(&parent);
        // Large enough to hold the pinches, while the positions at 900 fall outside. Out there a
        // move is ignored but a tracked finger's lift still ends the pinch.
        zoom.SetRect({0, 0, 400, 400});
        Feed(zoom, c.steps, c.name);
        ExpectEvents(parent, c.events, c.name);
        // Tells a pinch that is still held from one that has ended, which the event list alone
        // would not show.
        EXPECT_EQ(zoom.IsZooming(), c.zooming) << c.name;
    }
}

}  // namespace
