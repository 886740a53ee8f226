#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "EffectPictures.hpp"
#include "ImageCompare.hpp"
#include "WindowFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Weapon.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Transform.hpp"

namespace {

using app_window_test::WindowFixture;
using test_support::Compare;

// The muzzle flash of the gun in hand, a bullet's spark and a laser's hit spark ahead of the player and the
// shotgun's blast beside the muzzle: soft see-through shapes turned to the camera, whose corners carry
// their own alpha, drawn by the window as the capture draws them, where they lie as well as over the whole
// view.
TEST_F(WindowFixture, FlashesAndSparksInTheWindowAreTheirSoftwareCapture) {
    OpenWindow();
    runtime->LoadSceneNow("Dreadkin_Arena");
    PlayFrames(120);
    const Dreadkin::Player& player = *Dreadkin::GameScene::Current()->GetPlayer();
    const engine::Transform& body = *player.GetTransform();
    ASSERT_NE(player.GetWeapon(), nullptr);
    engine::Object* flash = player.GetWeapon()->MuzzleFlash();
    ASSERT_NE(flash, nullptr);
    std::vector<engine::Object*> effects{flash};
    auto* flare = flash->GetComponentInChildren<engine::Renderer>(true);
    ASSERT_NE(flare, nullptr);
    flare->SetEnabled(true);
    // As the pool puts a spark: at the hit, looking back along the shot.
    effects.push_back(engine::Object::Instantiate(runtime->resources().GetTemplate("Effect_Sparks"),
                                                  body.TransformPoint({1.5f, -0.5f, 5.0f}),
                                                  engine::Quaternion::LookRotation(-body.forward())));
    effects.push_back(engine::Object::Instantiate(runtime->resources().GetTemplate("LaserHit"),
                                                  body.TransformPoint({2.6f, -0.3f, 6.0f}),
                                                  engine::Quaternion::Identity));
    effects.push_back(engine::Object::Instantiate(runtime->resources().GetTemplate("ShotgunFire"),
                                                  flash->transform().position(), body.rotation()));
    for (const engine::Object* effect : effects)
        ASSERT_NE(effect, nullptr);
    for (int frames : {2, 6}) {
        PlayFrames(frames == 2 ? 2 : 4);
        const engine::Image shown = window->ReadFrame();
        engine::WritePng(
            shown, (test_support::ScreenshotFolder() / fmt::format("flash_window_{}.png", frames)).string());
        // The capture, and where the effects lie: what the capture changes when they are drawn.
        const test_support::WithAndWithout captured = test_support::DrawnWithAndWithout(
            *runtime, effects, fmt::format("flash_capture_{}.png", frames), 960, 640);
        ASSERT_GT(captured.covered.width * captured.covered.height, 400.0f) << frames << " frames";
        const auto there = Compare(shown, captured.shown, 8, captured.covered);
        EXPECT_LT(there.FractionBeyond(), 0.01) << frames << " frames, where they lie: " << there.Describe();
        EXPECT_LT(there.meanChannelDifference, 1.0)
            << frames << " frames, where they lie: " << there.Describe();
        const auto whole = Compare(shown, captured.shown, 8);
        EXPECT_LT(whole.FractionBeyond(), 0.005) << frames << " frames: " << whole.Describe();
        EXPECT_LT(whole.meanChannelDifference, 0.5) << frames << " frames: " << whole.Describe();
    }
}

}  // namespace
