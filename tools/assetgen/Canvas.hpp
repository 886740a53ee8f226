#pragma once
#include <cairo.h>

#include "RgbaImage.hpp"

// A cairo picture being drawn, transparent to start with. Cairo keeps premultiplied alpha; the picture
// handed out keeps straight alpha, as PNG files and the engine's textures do.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    RgbaImage ToImage() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
