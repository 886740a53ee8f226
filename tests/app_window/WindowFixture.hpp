#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRegistration.hpp"
#include "RuntimeFixture.hpp"
#include "Screenshots.hpp"
#include "TestWindow.hpp"
#include "battle/InputController.hpp"
#include "core/GameApp.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Runtime.hpp"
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

    std::unique_ptr<engine::SdlWindow> window;
};

}  // namespace app_window_test
