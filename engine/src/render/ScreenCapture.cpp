#include "engine/ScreenCapture.hpp"

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Image CaptureScreen(Runtime& runtime) {
    Image image;
    image.width = runtime.screenWidth();
    image.height = runtime.screenHeight();
    image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
    return image;
}

bool WritePng(const Image&, const std::string& path) {
    Log("WritePng: not available yet: " + path);
    return false;
}

}  // namespace engine
