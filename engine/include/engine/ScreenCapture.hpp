#pragma once
#include <cstddef>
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
    std::uint8_t* At(int x, int yFromTop) {
        return &rgb[(static_cast<std::size_t>(yFromTop) * width + x) * 3];
    }
    const std::uint8_t* At(int x, int yFromTop) const {
        return &rgb[(static_cast<std::size_t>(yFromTop) * width + x) * 3];
    }
};

// Draws what the runtime's cameras see now (after a Step: its frame, less what the end of that frame
// destroyed) with a software rasterizer into a picture of the screen's size, black at first. Cameras
// go by depth, each first honouring its clear flags, then drawing what RenderDevice::Collect gives it:
// - orthographic cameras: textured, vertex-coloured, alpha-blended triangles in drawing order, no depth
//   test. The colour is the texel of "_MainTex" (nearest texel, coordinates scaled and offset by the
//   material's "_MainTex" scale and offset, wrapping) x the vertex colour x the material's drawnColor
//   ("_Color" x "_TintColor", with "_Alpha" for a shader that blends; Material.hpp). A missing
//   texture, or one without pixels, counts as white.
// - perspective cameras: the same colour, with its coordinates and colours interpolated in perspective,
//   behind a depth test, each face of a lit material shaded flat by the scene's light (Lighting.hpp,
//   RenderDevice::light); "_WorldTile" lays the texture by world position (Rasterizer.hpp). Pixels
//   left fully opaque write the depth.
// Both sides of every triangle are drawn. Then the last frame's immediate GUI draws, stretched over
// their rectangles with the nearest texel, tinted and alpha-blended.
Image CaptureScreen(Runtime& runtime);
// Writes an 8-bit RGB PNG. False (with one log line naming the file) when it cannot be written.
bool WritePng(const Image& image, const std::string& path);
// The bytes of that PNG file; empty, with the reason in `error`, when the picture has no pixels or
// cannot be encoded.
std::string EncodePng(const Image& image, std::string& error);

}  // namespace engine
