#include <gtest/gtest.h>

#include "WindowFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Transform.hpp"

namespace {

using app_window_test::WindowFixture;

// A rocket's blast and a kill's blood burst ahead of the player: see-through discs whose corners carry
// their own alpha, growing and fading, drawn by the window as the capture draws them.
TEST_F(WindowFixture, BlastsAndBloodBurstsInTheWindowAreTheirSoftwareCapture) {
    OpenWindow();
    runtime->LoadSceneNow("Dreadkin_Arena");
    PlayFrames(120);
    const engine::Transform& player = *Dreadkin::GameScene::Current()->GetPlayer()->GetTransform();
    engine::Object* blast =
        engine::Object::Instantiate(runtime->resources().GetTemplate("RocketExplosion"),
                                    player.TransformPoint({0.7f, 0.0f, 9.0f}), engine::Quaternion::Identity);
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(engine::Object::Instantiate(runtime->resources().GetTemplate("DeadBlood"),
                                          player.TransformPoint({-0.5f, -0.5f, 4.0f}),
                                          engine::Quaternion::Identity),
              nullptr);
    for (int frames : {6, 18}) {
        PlayFrames(frames == 6 ? 6 : 12);
        ExpectTheWindowShowsItsCapture("blast", frames);
    }
}

}  // namespace
