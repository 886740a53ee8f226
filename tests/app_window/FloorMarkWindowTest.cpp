#include <gtest/gtest.h>

#include "WindowFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Transform.hpp"

namespace {

using app_window_test::WindowFixture;

// The marks left on the floor ahead of the player, laid as the battle lays them: see-through, with corners
// of their own alpha, fading, drawn by the window as the capture draws them from their first frame on.
TEST_F(WindowFixture, MarksOnTheFloorInTheWindowAreTheirSoftwareCapture) {
    OpenWindow();
    runtime->LoadSceneNow("Dreadkin_Arena");
    PlayFrames(120);
    const engine::Transform& player = *Dreadkin::GameScene::Current()->GetPlayer()->GetTransform();
    const struct {
        const char* name;
        float right, ahead, height;
    } marks[] = {{"RpgFloor", 0.7f, 7.0f, 10000.199f},
                 {"DeadFloorBlood", -1.5f, 4.0f, 10000.119f},
                 {"DeadFloorBlood2", 2.0f, 4.5f, 10000.119f},
                 {"NurseSaliva", 0.5f, 3.0f, 10000.2f}};
    for (const auto& m : marks) {
        engine::Vec3 at = player.TransformPoint({m.right, 0.0f, m.ahead});
        at.y = m.height;
        ASSERT_NE(engine::Object::Instantiate(runtime->resources().GetTemplate(m.name), at,
                                              engine::Quaternion::Euler(270.0f, 0.0f, 0.0f)),
                  nullptr)
            << m.name;
    }
    int played = 0;
    for (int frames : {1, 60}) {
        PlayFrames(frames - played);
        played = frames;
        ExpectTheWindowShowsItsCapture("floor_marks", frames);
    }
}

}  // namespace
