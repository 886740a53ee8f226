#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ScreenCapture.hpp"

namespace test_support {

// A screen capture read in screen coordinates: origin bottom-left, y up.
struct ScreenPixels {
    engine::Image image;
    // A point off the screen fails the test and reads black.
    const std::uint8_t* At(int x, int y) const {
        static const std::uint8_t kOutside[3] = {0, 0, 0};
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
            ADD_FAILURE() << "(" << x << ", " << y << ") lies outside the screen";
            return kOutside;
        }
        return image.At(x, image.height - 1 - y);
    }
    // Red, green and blue added up.
    int Sum(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return p[0] + p[1] + p[2];
    }
};

// Where the screenshot tests leave their pictures: "screenshots" in the build folder when ctest runs
// them, else the system's temporary folder.
inline std::filesystem::path ScreenshotFolder() {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    std::filesystem::path folder =
        build ? std::filesystem::path(build) / "screenshots" : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return folder;
}

// The runtime's screen now, kept as `name` in the screenshot folder; a screen of `width` x `height`.
inline ScreenPixels CaptureAndKeep(engine::Runtime& runtime, const std::string& name, int width = 960,
                                   int height = 640) {
    ScreenPixels capture{engine::CaptureScreen(runtime)};
    EXPECT_EQ(capture.image.width, width);
    EXPECT_EQ(capture.image.height, height);
    const std::filesystem::path file = ScreenshotFolder() / name;
    EXPECT_TRUE(engine::WritePng(capture.image, file.string())) << file;
    return capture;
}

}  // namespace test_support
