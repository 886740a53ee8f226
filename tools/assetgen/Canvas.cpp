/*
 * Owns a cairo surface with its drawing context and converts the finished drawing into an
 * RgbaImage.
 */
#include "Canvas.hpp"

#include <cstdint>

// The context is made from surface_, so surface_ must stay declared before cr_: members are
// initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

RgbaImage Canvas::ToImage() const {
    cairo_surface_flush(surface_);
    RgbaImage image(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by cairo's stride, which may exceed four bytes per pixel.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // Skipping clear pixels also avoids dividing by zero below. For alpha 128, a stored 64
            // becomes (16320 + 64) / 128 = 128.
            if (a == 0) continue;
            // Undo the premultiplication, rounding to the nearest straight value.
            auto straight = [a](unsigned c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
            image.Set(x, y,
                      {straight((p >> 16) & 255), straight((p >> 8) & 255), straight(p & 255),
                       static_cast<std::uint8_t>(a)});
        }
    }
    return image;
}
