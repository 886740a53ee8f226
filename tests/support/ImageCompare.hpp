#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/Rect.hpp"
#include "engine/ScreenCapture.hpp"

namespace test_support {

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

// How much of the texture of `bare` still shows in `shown` over a region (screen pixels, origin
// bottom-left, y up), cut into `tile` x `tile` squares: of the squares whose luminance spread (brightest
// minus darkest pixel) in `bare` is at least `textured`, the share whose spread in `shown` is at least
// `fraction` of it. A veil of alpha a over a square leaves (1 - a) of its spread; a flat colour leaves
// none. Only whole squares count; with no textured square the answer is 1 (nothing was there to hide).
struct SpreadKept {
    long texturedTiles = 0;
    long keptTiles = 0;
    double Share() const {
        return texturedTiles ? static_cast<double>(keptTiles) / static_cast<double>(texturedTiles) : 1.0;
    }
    std::string Describe() const {
        return fmt::format("{} of {} textured tiles keep their texture ({:.1f} %)", keptTiles, texturedTiles,
                           100.0 * Share());
    }
};

// Rec. 601 luma of a pixel, 0 to 255.
inline double Luminance(const std::uint8_t* rgb) {
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
}

inline SpreadKept LuminanceSpreadKept(const engine::Image& shown, const engine::Image& bare,
                                      const engine::Rect& region, int tile, double fraction,
                                      double textured = 12.0) {
    SpreadKept kept;
    if (shown.width != bare.width || shown.height != bare.height || tile <= 0) return {1, 0};
    const int x0 = std::max(0, static_cast<int>(region.x)),
              x1 = std::min(bare.width, static_cast<int>(region.xMax()));
    const int y0 = std::max(0, static_cast<int>(region.y)),
              y1 = std::min(bare.height, static_cast<int>(region.yMax()));
    auto spread = [&](const engine::Image& image, int tx, int ty) {
        double lo = 255.0, hi = 0.0;
        for (int y = ty; y < ty + tile; ++y)
            for (int x = tx; x < tx + tile; ++x) {
                const double l = Luminance(image.At(x, image.height - 1 - y));
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        return hi - lo;
    };
    for (int ty = y0; ty + tile <= y1; ty += tile)
        for (int tx = x0; tx + tile <= x1; tx += tile) {
            const double there = spread(bare, tx, ty);
            if (there < textured) continue;
            ++kept.texturedTiles;
            if (spread(shown, tx, ty) >= fraction * there) ++kept.keptTiles;
        }
    return kept;
}

}  // namespace test_support
