#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/Rect.hpp"
#include "engine/ScreenCapture.hpp"

namespace test_support {

// The smallest rectangle (screen pixels, origin bottom-left, y up) holding every pixel in which two
// pictures of the same size differ by more than `tolerance` in a channel; empty when none does.
inline engine::Rect ChangedRegion(const engine::Image& a, const engine::Image& b, int tolerance = 0) {
    if (a.width != b.width || a.height != b.height) return {0, 0, 0, 0};
    int left = a.width, right = -1, bottom = a.height, top = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.At(x, a.height - 1 - y);
            const std::uint8_t* q = b.At(x, b.height - 1 - y);
            if (std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance &&
                std::abs(p[2] - q[2]) <= tolerance)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    if (right < 0) return {0, 0, 0, 0};
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left + 1),
            static_cast<float>(top - bottom + 1)};
}

// How two pictures of the same size differ over a region (screen pixels, origin bottom-left, y up).
struct ImageDifference {
    long pixels = 0;
    long beyondTolerance = 0;  // pixels with a channel that differs by more than the tolerance
    double meanChannelDifference = 0.0;
    double FractionBeyond() const { return pixels ? static_cast<double>(beyondTolerance) / pixels : 0.0; }
    std::string Describe() const {
        return fmt::format("{} of {} pixels beyond the tolerance, mean channel difference {:.3f}",
                           beyondTolerance, pixels, meanChannelDifference);
    }
};

inline ImageDifference Compare(const engine::Image& a, const engine::Image& b, int tolerance,
                               const engine::Rect& region) {
    ImageDifference d;
    if (a.width != b.width || a.height != b.height) return {1, 1, 255.0};
    const int x0 = std::max(0, static_cast<int>(region.x)),
              x1 = std::min(a.width, static_cast<int>(region.xMax()));
    const int y0 = std::max(0, static_cast<int>(region.y)),
              y1 = std::min(a.height, static_cast<int>(region.yMax()));
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = a.At(x, a.height - 1 - y);
            const std::uint8_t* q = b.At(x, b.height - 1 - y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int diff = std::abs(p[c] - q[c]);
                worst = std::max(worst, diff);
                sum += diff;
            }
            ++d.pixels;
            if (worst > tolerance) ++d.beyondTolerance;
        }
    }
    d.meanChannelDifference = d.pixels ? sum / (3.0 * static_cast<double>(d.pixels)) : 0.0;
    return d;
}

inline ImageDifference Compare(const engine::Image& a, const engine::Image& b, int tolerance) {
    return Compare(a, b, tolerance, {0, 0, static_cast<float>(a.width), static_cast<float>(a.height)});
}

// How much of the texture of `clean` still shows in `shown`, the same view with something laid over it:
// of the whole `tile` x `tile` squares of `region` (screen pixels, origin bottom-left, y up) whose
// luminance spread (brightest minus darkest) in `clean` is at least `texturedSpread`, the share whose
// spread in `shown` is at least `keptFraction` of it. 0 when the pictures differ in size or the region
// holds no textured tile, so that a test cannot pass on a view with nothing to hide.
inline double ShareOfTilesKeepingSpread(const engine::Image& shown, const engine::Image& clean,
                                        const engine::Rect& region, int tile, double keptFraction,
                                        double texturedSpread = 12.0) {
    if (shown.width != clean.width || shown.height != clean.height || tile <= 0) return 0.0;
    const int x0 = std::max(0, static_cast<int>(region.x)),
              x1 = std::min(clean.width, static_cast<int>(region.xMax()));
    const int y0 = std::max(0, static_cast<int>(region.y)),
              y1 = std::min(clean.height, static_cast<int>(region.yMax()));
    auto luminance = [](const engine::Image& image, int x, int y) {
        const std::uint8_t* p = image.At(x, image.height - 1 - y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    auto spread = [&](const engine::Image& image, int tx, int ty) {
        double lo = 255.0, hi = 0.0;
        for (int y = ty; y < ty + tile; ++y)
            for (int x = tx; x < tx + tile; ++x) {
                const double l = luminance(image, x, y);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        return hi - lo;
    };
    long textured = 0, kept = 0;
    for (int ty = y0; ty + tile <= y1; ty += tile)
        for (int tx = x0; tx + tile <= x1; tx += tile) {
            const double before = spread(clean, tx, ty);
            if (before < texturedSpread) continue;
            ++textured;
            if (spread(shown, tx, ty) >= keptFraction * before) ++kept;
        }
    return textured ? static_cast<double>(kept) / static_cast<double>(textured) : 0.0;
}

}  // namespace test_support
