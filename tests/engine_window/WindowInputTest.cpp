#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RuntimeFixture.hpp"
#include "TestWindow.hpp"
#include "engine/Input.hpp"

namespace {

using namespace engine;

// Events pushed through SDL's queue as the system would send them, seen in the runtime's input after
// the window pumps them and the runtime steps. The window is 200 x 100 pixels, as the screen is.
class WindowInputTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        runtime->SetScreenSize(200, 100);
        window = test_support::OpenTestWindow(*runtime);
        ASSERT_TRUE(window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window.reset();
        RuntimeFixture::TearDown();
    }
    void Push(SDL_Event event) { test_support::PushEvent(event); }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        test_support::PushMouseButton(type, x, y, which, button);
    }
    void Motion(int x, int y, int dx, int dy) { test_support::PushMouseMotion(x, y, dx, dy); }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) { test_support::PushKey(type, key, repeat); }
    // Pumps the window's events into the input and steps a frame.
    void Frame() {
        EXPECT_TRUE(window->PumpEvents());
        StepFrames(1);
    }
    const Touch* Finger(int id) const {
        for (const Touch& t : runtime->input().touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(WindowInputTest, TheLeftMouseButtonIsFingerZero) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    // The window's pixel (10, 20) from the top is the screen point at its centre, y up.
    EXPECT_EQ(Finger(0)->position, Vec2(10.5f, 79.5f));

    Motion(30, 25, 20, 5);
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(0)->position, Vec2(30.5f, 74.5f));
    EXPECT_EQ(Finger(0)->deltaPosition, Vec2(20.0f, -5.0f));

    Mouse(SDL_MOUSEBUTTONUP, 30, 25);
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(runtime->input().touches().empty());

    // Moving without the button moves no finger; the mouse that a touch screen imitates is ignored.
    Motion(50, 50, 3, 3);
    Mouse(SDL_MOUSEBUTTONDOWN, 60, 60, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_TRUE(runtime->input().touches().empty());
}

// The mouse's motion reads as the mouse axes only while the right button is held, and then the window
// holds the pointer; the motion that re-entering the window reports is no movement.
TEST_F(WindowInputTest, TheMouseAxesReadTheMotionOfARightButtonDrag) {
    auto right = [&](Uint32 type) { Mouse(type, 50, 50, 0, SDL_BUTTON_RIGHT); };
    struct Case {
        const char* what;
        std::function<void()> events;  // pumped in one frame
        float x, y;                    // the axes in the step after
        bool held;                     // the window holds the pointer after the frame
    };
    const Case cases[] = {
        {"motion alone", [&] { Motion(50, 50, 12, -4); }, 0.0f, 0.0f, false},
        {"a left-button drag",
         [&] {
             Mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
             Motion(62, 46, 12, -4);
         },
         0.0f, 0.0f, false},
        {"a right-button drag",
         [&] {
             Motion(40, 50, 30, 0);  // before the button, no turn
             right(SDL_MOUSEBUTTONDOWN);
             Motion(62, 46, 12, -4);
             Motion(70, 46, 8, 0);
         },
         2.0f, 0.4f, true},
        {"motion after the right button went up",
         [&] {
             right(SDL_MOUSEBUTTONDOWN);
             right(SDL_MOUSEBUTTONUP);
             Motion(62, 46, 12, -4);
         },
         0.0f, 0.0f, false},
        {"motion after the focus went",
         [&] {
             right(SDL_MOUSEBUTTONDOWN);
             test_support::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             Motion(62, 46, 12, -4);
         },
         0.0f, 0.0f, false},
        {"a right-button drag out of the window and back",
         [&] {
             right(SDL_MOUSEBUTTONDOWN);
             Motion(62, 46, 12, -4);
             test_support::PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
             test_support::PushWindowEvent(SDL_WINDOWEVENT_ENTER);
             Motion(190, 10, 300, -200);  // from where it left
             Motion(195, 10, 5, 0);
         },
         1.7f, 0.4f, true},
    };
    for (const Case& c : cases) {
        c.events();
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), c.x) << c.what;
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), c.y) << c.what << " (y up)";
        EXPECT_EQ(SDL_GetRelativeMouseMode() == SDL_TRUE, c.held) << c.what;
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << c.what << ": the motion counts in one step";
        // Every button up, the focus back, before the next case.
        Mouse(SDL_MOUSEBUTTONUP, 50, 50);
        right(SDL_MOUSEBUTTONUP);
        test_support::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        Frame();
        EXPECT_FALSE(SDL_GetRelativeMouseMode()) << c.what << ": the pointer is let go with the button";
    }
}

TEST_F(WindowInputTest, TouchScreenFingersAreFingersFromOneUp) {
    Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 7002, 0.25f, 0.1f);
    Frame();
    ASSERT_NE(Finger(1), nullptr);
    ASSERT_NE(Finger(2), nullptr);
    EXPECT_EQ(Finger(1)->position, Vec2(100.5f, 49.5f));
    EXPECT_EQ(Finger(2)->position, Vec2(50.5f, 89.5f));

    Finger(SDL_FINGERMOTION, 7002, 0.3f, 0.1f);
    Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(2)->phase, TouchPhase::Moved);
    EXPECT_NEAR(Finger(2)->position.x, 60.5f, 1e-4f);
    EXPECT_NEAR(Finger(2)->position.y, 89.5f, 1e-4f);
    // A new finger takes the lowest number free.
    Finger(SDL_FINGERDOWN, 7003, 0.9f, 0.9f);
    Frame();
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->position, Vec2(180.5f, 9.5f));
}

TEST_F(WindowInputTest, KeysArriveByTheirNamesAndReachMappedButtonsAndAxes) {
    runtime->input().MapButton("Fire1", "Space");
    runtime->input().MapAxis("Horizontal", "A", "D");
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_F1);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::GetKeyDown("F1"));

    Key(SDL_KEYDOWN, SDLK_SPACE, true);
    Key(SDL_KEYUP, SDLK_F1);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1")) << "a key's repeats are not new presses";
    EXPECT_TRUE(Input::GetKeyUp("F1"));

    // Keys held when the window loses the focus are let go.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(WindowInputTest, ARunStepsNoFasterThanTheWallClock) {
    int stepped = 0;
    const Uint64 start = SDL_GetTicks64();
    EXPECT_EQ(window->Run(1.0f / 60.0f, 30, [&] { ++stepped; }), 30);
    EXPECT_EQ(stepped, 30);
    EXPECT_EQ(runtime->clock().frameCount(), 30u);
    // The first step runs at once, the other 29 a step time apart at the soonest.
    EXPECT_GE(SDL_GetTicks64() - start, 29u * 1000u / 60u - 1u);
}

TEST_F(WindowInputTest, ClosingTheWindowEndsItsRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(window->Run(1.0f / 60.0f, -1, {}), 0) << "no step runs once the window is closed";
    EXPECT_TRUE(window->closeRequested());
    EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
