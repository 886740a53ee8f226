#include "RgbaImage.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

RgbaImage::RgbaImage(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, engine::Color32{0, 0, 0, 0}) {}

engine::Color32 RgbaImage::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RgbaImage::Set(int x, int y, engine::Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void RgbaImage::Fill(int x, int y, int w, int h, engine::Color32 color) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            pixels_[static_cast<std::size_t>(py) * width_ + px] = color;
}

void RgbaImage::Frame(int x, int y, int w, int h, int thickness, engine::Color32 color) {
    Fill(x, y, w, thickness, color);
    Fill(x, y + h - thickness, w, thickness, color);
    Fill(x, y, thickness, h, color);
    Fill(x + w - thickness, y, thickness, h, color);
}

void RgbaImage::Blend(int x, int y, engine::Color32 color, std::uint8_t coverage) {
    if (coverage == 0) return;
    engine::Color32 under = Get(x, y);
    auto mix = [coverage](std::uint8_t over, std::uint8_t below) {
        return static_cast<std::uint8_t>((over * coverage + below * (255 - coverage) + 127) / 255);
    };
    std::uint8_t alpha = static_cast<std::uint8_t>(coverage + under.a * (255 - coverage) / 255);
    Set(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), alpha});
}

bool RgbaImage::WritePng(const std::string& path) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "assetgen: cannot encode %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        auto row = reinterpret_cast<png_const_bytep>(&pixels_[static_cast<std::size_t>(y) * width_]);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
