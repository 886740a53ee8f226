#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlWindow.hpp"

namespace test_support {

// A window over `runtime` for tests: frames are shown at once, without waiting for the display, and kept.
inline std::unique_ptr<engine::SdlWindow> OpenTestWindow(engine::Runtime& runtime, bool sound = false) {
    engine::WindowOptions options;
    options.vsync = false;
    options.sound = sound;
    options.keepFrames = true;
    std::string error;
    auto window = engine::SdlWindow::Open(runtime, options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

}  // namespace test_support
