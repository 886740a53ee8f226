#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;

// An RGB picture, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3
    std::uint8_t* At(int x, int yFromTop) { return &rgb[(static_cast<std::size_t>(yFromTop) * width + x) * 3]; }
};

// Renders what the runtime's cameras see now with the software rasterizer: textured, vertex-coloured,
// alpha-blended triangles for orthographic cameras; flat-shaded ones for perspective cameras; then the
// immediate GUI draws of the last frame.
Image CaptureScreen(Runtime& runtime);
// False (with a log line) when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine
