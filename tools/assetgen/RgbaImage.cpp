/*
 * Holds the pixels row by row in one array and encodes them as an 8-bit RGBA PNG through libpng.
 * Reads outside the picture give transparent black, so drawing code may sample past the edges.
 */
#include "RgbaImage.hpp"

#include <png.h>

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

bool RgbaImage::WritePng(const std::string& path) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a failure in the calls below by jumping back to this setjmp, which then
    // returns non-zero, so encoding errors also end in this branch. The destroy call copes with
    // null structs.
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
        // The pixels go to libpng as they lie in memory, so Color32 must stay four bytes in the
        // order red, green, blue, alpha.
        auto row = reinterpret_cast<png_const_bytep>(&pixels_[static_cast<std::size_t>(y) * width_]);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
