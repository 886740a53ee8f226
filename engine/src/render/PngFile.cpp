/*
 * Turns PNG bytes into RGBA pixels and RGB pixels into PNG bytes through libpng's simplified API,
 * working in memory. WritePngRgb encodes the whole picture first and only then opens the file, so
 * a failed encoding leaves an existing file untouched.
 */
#include "render/PngFile.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool DecodePngRgba(std::string_view bytes, int& width, int& height, std::vector<Color32>& pixels,
                   std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng checks the version, and expects the rest of the struct to be zeroed before reading
    // begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        error = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels";
        // Giving up between begin and finish leaves libpng's read state allocated, so it is
        // released here.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    static_assert(sizeof(Color32) == 4);
    // The side limit checked above bounds this at 16384 x 16384 x 4 bytes, 1 GiB.
    std::vector<Color32> buffer(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // The outputs change only once decoding has succeeded.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(buffer);
    return true;
}

bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::string& png, std::string& error) {
    if (width <= 0 || height <= 0 || !rgb) {
        error = "the picture is empty";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Sized first, then written: the library tells how much it needs.
    png_alloc_size_t size = 0;
    // With no memory given, only the size is computed; the row stride of 0 means tightly packed
    // rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb, 0, nullptr)) {
        error = image.message;
        return false;
    }
    png.assign(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb, 0, nullptr)) {
        error = image.message;
        png.clear();
        return false;
    }
    png.resize(size);
    return true;
}

bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::string& error) {
    std::string png;
    if (!EncodePngRgb(width, height, rgb, png, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Saved at once, because fclose may overwrite errno.
    const int writeError = errno;
    // Buffered bytes may reach the disk only on closing, so a failed close is a failed write.
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

}  // namespace engine
