#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameRegistration.hpp"
#include "RuntimeFixture.hpp"
#include "TestWindow.hpp"
#include "battle/InputController.hpp"
#include "core/GameApp.hpp"
#include "engine/Runtime.hpp"

namespace app_window_test {

// The whole game over a fresh runtime, as the executable registers it, shown in a window.
class WindowFixture : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        Dreadkin::GameApp::ResetInstanceForTests();
        RuntimeFixture::SetUp();
        dreadkin_app::RegisterGame(*runtime);
    }
    void TearDown() override {
        window.reset();
        Dreadkin::InputController::SetTouchScreen(true);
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
    static std::filesystem::path ScreenshotFolder() {
        const char* build = std::getenv("DREADKIN_BUILD_DIR");
        std::filesystem::path folder =
            build ? std::filesystem::path(build) / "screenshots" : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::unique_ptr<engine::SdlWindow> window;
};

}  // namespace app_window_test
