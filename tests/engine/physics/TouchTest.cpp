/*
 * Turns simulated touches into mouse events on colliders and checks which object hears them. SetUp
 * adds the main camera, Button gives a box an event log, and Tap feeds one touch through the
 * runtime's input while stepping it, so each test only has to compare logs. Logs pile up over a
 * test, so later checks count the earlier taps too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.hpp"
#include "engine/Camera.hpp"

namespace physics_test {
namespace {

// A camera at (0, 0, -10) looking along +z; the middle of the 960 × 640 screen looks at the origin.
class TouchTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Place("Main Camera", {0, 0, -10})->AddComponent<Camera>();
    }
    EventLog* Button(const std::string& name, const Vec3& position, int layer = 0) {
        BoxCollider* box = Box(name, position, {2, 2, 2}, layer);
        return box->object().AddComponent<EventLog>();
    }
    // Steps after each change, so press, move and release are seen in separate frames. TouchUp
    // takes no position: the release counts at `up`, where the move left the touch.
    void Tap(Vec2 down, Vec2 up) {
        runtime->input().TouchDown(0, down);
        runtime->Step(1.0f / 60.0f);
        runtime->input().TouchMove(0, up);
        runtime->Step(1.0f / 60.0f);
        runtime->input().TouchUp(0);
        runtime->Step(1.0f / 60.0f);
    }
    const Vec2 middle{480, 320};
    const Vec2 corner{10, 10};
};

TEST_F(TouchTest, ATouchOnAColliderSendsOnMouseDownAndOnClick) {
    EventLog* button = Button("Play", {0, 0, 0});
    Tap(middle, middle);
    EXPECT_EQ(button->events, (std::vector<std::string>{"down", "click"}));
}

TEST_F(TouchTest, AClickNeedsTheTouchToEndOverTheSameCollider) {
    EventLog* button = Button("Play", {0, 0, 0});
    Tap(middle, corner);
    EXPECT_EQ(button->events, (std::vector<std::string>{"down"}));
    // Pressing off the button and lifting over it adds nothing, so the log still holds just the
    // first tap's "down".
    Tap(corner, middle);
    EXPECT_EQ(button->events, (std::vector<std::string>{"down"}));

    runtime->input().TouchDown(0, middle);
    runtime->Step(1.0f / 60.0f);
    runtime->input().TouchCancel(0);
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(button->events, (std::vector<std::string>{"down", "down"}))
        << "a canceled touch clicks nothing";

    button->object().transform().SetPosition({0, 0, 5});
    button->object().GetComponent<BoxCollider>()->SetIsTrigger(true);
    Tap(middle, middle);
    EXPECT_EQ(button->Count("click"), 1) << "triggers can be touched; colliders follow their moves";
}

TEST_F(TouchTest, TheCameraThatDrawsTheLayerIsAskedFirstByDepth) {
    auto* ui = Place("UI Camera", {0, 0, -10})->AddComponent<Camera>();
    ui->orthographic = true;
    ui->depth = 1;
    // Bit 8 alone: this camera sees the panel's layer but not the enemy on layer 0.
    ui->cullingMask = 1 << 8;
    EventLog* front = Button("Enemy", {0, 0, 0});
    EventLog* panel = Button("Panel", {0, 0, 20}, 8);

    Tap(middle, middle);
    EXPECT_EQ(panel->events, (std::vector<std::string>{"down", "click"}))
        << "behind the enemy, but drawn on top";
    EXPECT_TRUE(front->events.empty());

    // With no object on layer 9 the UI camera's ray finds nothing, and the main camera reaches z =
    // 0 before the panel at z = 20.
    panel->object().SetLayer(3);
    ui->cullingMask = 1 << 9;
    Tap(middle, middle);
    EXPECT_EQ(front->Count("click"), 1)
        << "the UI camera meets nothing; the main camera meets the enemy first";
}

TEST_F(TouchTest, OnlyTheMainCameraIsLeftForLayersNoCameraDraws) {
    Camera* main = Camera::main();
    // Leaves layer 12 outside the mask of the only camera.
    main->cullingMask = 1 << 0;
    EventLog* hidden = Button("Hidden", {0, 0, 0}, 12);
    Tap(middle, middle);
    EXPECT_EQ(hidden->events, (std::vector<std::string>{"down", "click"}));
}

}  // namespace
}  // namespace physics_test
