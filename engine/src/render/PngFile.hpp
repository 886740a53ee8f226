#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"

namespace engine {

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr int kMaxPngSide = 16384;

// The bytes of any PNG file as 8-bit RGBA, row 0 at the top. False with a reason in `error`.
bool DecodePngRgba(std::string_view bytes, int& width, int& height, std::vector<Color32>& pixels,
                   std::string& error);
// `rgb` holds width x height x 3 bytes, row 0 at the top. False with a reason in `error`.
bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string& error);
// The same picture as the bytes of a PNG file, into `png`.
bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::string& png, std::string& error);

}  // namespace engine
