#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ImageCompare.hpp"
#include "WindowFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Transform.hpp"

namespace {

using app_window_test::WindowFixture;
using test_support::Compare;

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
        const engine::Image shown = window->ReadFrame();
        const engine::Image captured = engine::CaptureScreen(*runtime);
        const auto folder = test_support::ScreenshotFolder();
        engine::WritePng(shown, (folder / fmt::format("blast_window_{}.png", frames)).string());
        engine::WritePng(captured, (folder / fmt::format("blast_capture_{}.png", frames)).string());
        const auto whole = Compare(shown, captured, 8);
        EXPECT_LT(whole.FractionBeyond(), 0.005) << frames << " frames: " << whole.Describe();
        EXPECT_LT(whole.meanChannelDifference, 0.5) << frames << " frames: " << whole.Describe();
    }
}

}  // namespace
