/*
 * Checks by pixels that the demo scene draws two objects and that they turn. It takes a picture,
 * steps 20 frames and takes another; the scene's camera then projects each object's position to a
 * screen point. The box around that point must hold enough drawn pixels in the first picture and
 * enough changed ones between the two.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameRegistration.hpp"
#include "RuntimeFixture.hpp"
#include "Screenshots.hpp"
#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "engine/Transform.hpp"

namespace {

using EngineDemoTest = test_support::RuntimeFixture;

// Pixels, in a box around each object's place on the screen, that are neither the background nor black.
int DrawnAround(const test_support::ScreenPixels& shot, engine::Vec2 at) {
    // One pixel near the left edge stands for the whole background, so no object may cover it.
    const std::uint8_t* background = shot.At(2, shot.image.height - 3);
    int drawn = 0;
    for (int y = static_cast<int>(at.y) - 40; y < static_cast<int>(at.y) + 40; ++y)
        for (int x = static_cast<int>(at.x) - 40; x < static_cast<int>(at.x) + 40; ++x) {
            const std::uint8_t* p = shot.At(x, y);
            // The three channel differences are added up: against a background of 10, 10, 10, a
            // pixel of 12, 12, 11 differs by 5 and is background, while 12, 12, 12 differs by 6
            // and counts as drawn.
            const bool isBackground = std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                                          std::abs(p[2] - background[2]) <
                                      6;
            if (!isBackground && p[0] + p[1] + p[2] > 30) ++drawn;
        }
    return drawn;
}

TEST_F(EngineDemoTest, ItShowsItsTwoObjectsTurning) {
    dreadkin_app::RegisterGame(*runtime);
    runtime->LoadSceneNow("EngineDemo");
    StepFrames(2);
    const engine::Object* objects[] = {engine::Object::Find("Turntable"),
                                       engine::Object::Find("Slow Turntable")};
    const engine::Object* eye = engine::Object::Find("Main Camera");
    ASSERT_NE(eye, nullptr);
    const auto* camera = eye->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const test_support::ScreenPixels first = test_support::CaptureAndKeep(*runtime, "engine_demo.png");
    StepFrames(20);
    const test_support::ScreenPixels later{engine::CaptureScreen(*runtime)};
    for (const engine::Object* object : objects) {
        ASSERT_NE(object, nullptr);
        // Projected once, after the later frames, and used for both pictures, so the object must
        // turn in place.
        const engine::Vec3 p = camera->WorldToScreenPoint(object->transform().position());
        const engine::Vec2 at(p.x, p.y);
        EXPECT_GT(DrawnAround(first, at), 2000) << object->name() << " shows";
        int changed = 0;
        for (int y = static_cast<int>(at.y) - 40; y < static_cast<int>(at.y) + 40; ++y)
            for (int x = static_cast<int>(at.x) - 40; x < static_cast<int>(at.x) + 40; ++x)
                changed += first.Sum(x, y) != later.Sum(x, y);
        EXPECT_GT(changed, 100) << object->name() << " turns";
    }
}

}  // namespace
