/*
 * Paints the current frame in software into an RGB image and turns images into PNG data or files.
 * CaptureScreen has the render device collect cameras and draws, lets a Rasterizer paint them
 * camera by camera, each over the one before, and lays the GUI textures on top. EncodePng and
 * WritePng check an image with Sized before they hand its bytes on; the first reports a problem
 * through `error`, the second through the log.
 */
#include "engine/ScreenCapture.hpp"

#include <fmt/format.h>

#include "engine/Camera.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"
#include "render/CameraView.hpp"
#include "render/PngFile.hpp"
#include "render/Rasterizer.hpp"

namespace engine {

Image CaptureScreen(Runtime& runtime) {
    Image image;
    image.width = runtime.screenWidth();
    image.height = runtime.screenHeight();
    // Three bytes a pixel, all 0, so whatever no camera clears or draws stays black.
    image.rgb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    Rasterizer rasterizer(image);
    rasterizer.SetLight(runtime.render().light());

    std::vector<const Camera*> cameras;
    std::vector<RenderDevice::Draw> draws;
    runtime.render().Collect(cameras, draws);
    std::size_t next = 0;
    for (const Camera* camera : cameras) {
        switch (camera->clearFlags) {
            case CameraClearFlags::Skybox:
            // Skybox fills with the background colour just as SolidColor does; no sky is drawn
            // here.
            case CameraClearFlags::SolidColor:
                rasterizer.Clear(camera->backgroundColor);
                break;
            case CameraClearFlags::Depth:
                rasterizer.ClearDepth();
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        CameraView view = CameraView::Of(*camera);
        // Collect lists the draws camera by camera in the same order.
        const Renderer* current = nullptr;
        // `next` runs on across cameras: with draws of cameras A, A, B, the first takes 0 and 1
        // and the second starts at 2. A camera without draws leaves it where it is.
        for (; next < draws.size() && draws[next].camera == camera; ++next) {
            const RenderDevice::Draw& draw = draws[next];
            // A renderer with three submeshes sets its mesh once and draws three times. `current`
            // starts at null for each camera, because another view needs SetMesh again.
            if (draw.renderer != current) {
                current = draw.renderer;
                rasterizer.SetMesh(view, current->object().transform().localToWorldMatrix(), *draw.mesh);
            }
            rasterizer.DrawSubmesh(draw.submesh, *draw.material, draw.lit);
        }
    }
    for (const RenderDevice::GuiDraw& gui : runtime.render().guiDraws())
        rasterizer.DrawGuiTexture(gui.pixelsYDown, gui.texture, gui.tint);
    return image;
}

namespace {
// The PNG functions get a bare pointer with a width and height, so the buffer must match them: a 2
// x 2 image needs 12 bytes.
bool Sized(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgb.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
}
}  // namespace

std::string EncodePng(const Image& image, std::string& error) {
    std::string png;
    if (!Sized(image))
        error = "the picture has no pixels";
    else
        EncodePngRgb(image.width, image.height, image.rgb.data(), png, error);
    return png;
}

bool WritePng(const Image& image, const std::string& path) {
    std::string error;
    if (!Sized(image)) {
        Log(fmt::format("WritePng: cannot write {}: the picture has no pixels", path));
        return false;
    }
    if (!WritePngRgb(path, image.width, image.height, image.rgb.data(), error)) {
        Log(fmt::format("WritePng: cannot write {}: {}", path, error));
        return false;
    }
    return true;
}

}  // namespace engine
