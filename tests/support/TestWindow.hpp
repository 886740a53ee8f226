#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlWindow.hpp"

namespace test_support {

// A window over `runtime` for tests: frames are shown at once, without waiting for the display.
inline std::unique_ptr<engine::SdlWindow> OpenTestWindow(engine::Runtime& runtime, bool sound = false) {
    engine::WindowOptions options;
    options.vsync = false;
    options.sound = sound;
    std::string error;
    auto window = engine::SdlWindow::Open(runtime, options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

}  // namespace test_support
