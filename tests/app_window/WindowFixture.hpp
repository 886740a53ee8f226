#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "GameRegistration.hpp"
#include "ImageCompare.hpp"
#include "RuntimeFixture.hpp"
#include "Screenshots.hpp"
#include "TestWindow.hpp"
#include "battle/InputController.hpp"
#include "core/GameApp.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScreenCapture.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUIScript.hpp"
#include "uikit/ResolutionConstant.hpp"

namespace app_window_test {

// The battle's HUD is built and the fade it comes in with has cleared, so that it takes clicks.
inline bool HudReady() {
    GameUIScript* hud = GameUIScript::GetGameUIScript();
    const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    return hud && hud->UiInited() && (!fade || fade->FadeOutComplete());
}

// The whole game over a fresh runtime, as the executable registers it, shown in a window.
class WindowFixture : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        Dreadkin::GameApp::ResetInstanceForTests();
        RuntimeFixture::SetUp();
        dreadkin_app::RegisterGame(*runtime);
        ResolutionConstant::R = 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
    }
    void TearDown() override {
        window.reset();
        Dreadkin::InputController::SetTouchScreen(true);
        runtime->clock().SetTimeScale(1.0f);
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        ResolutionConstant::R = 1.0f;
        RuntimeFixture::TearDown();
        Dreadkin::GameApp::ResetInstanceForTests();
    }
    void OpenWindow(bool sound = false) {
        window = test_support::OpenTestWindow(*runtime, sound);
        ASSERT_TRUE(window);
    }
    // Frames as the window runs them, without waiting for the wall clock.
    void PlayFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents();
            runtime->Step(1.0f / 60.0f);
            window->Present();
        }
    }

    // What the window shows now against the software capture of the same frame, kept as
    // `<what>_window_<frames>.png` and `<what>_capture_<frames>.png`: hardly a pixel differs.
    void ExpectTheWindowShowsItsCapture(const std::string& what, int frames) {
        const engine::Image shown = window->ReadFrame();
        const engine::Image captured = engine::CaptureScreen(*runtime);
        const auto folder = test_support::ScreenshotFolder();
        engine::WritePng(shown, (folder / fmt::format("{}_window_{}.png", what, frames)).string());
        engine::WritePng(captured, (folder / fmt::format("{}_capture_{}.png", what, frames)).string());
        const auto whole = test_support::Compare(shown, captured, 8);
        EXPECT_LT(whole.FractionBeyond(), 0.005) << frames << " frames: " << whole.Describe();
        EXPECT_LT(whole.meanChannelDifference, 0.5) << frames << " frames: " << whole.Describe();
    }

    std::unique_ptr<engine::SdlWindow> window;
};

}  // namespace app_window_test
