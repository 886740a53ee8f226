#pragma once
#include <algorithm>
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

}  // namespace test_support
