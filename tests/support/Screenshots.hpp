#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/ScreenCapture.hpp"

namespace test_support {

// A screen capture read in screen coordinates: origin bottom-left, y up.
struct ScreenPixels {
    engine::Image image;
    const std::uint8_t* At(int x, int y) const { return image.At(x, image.height - 1 - y); }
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

}  // namespace test_support
