#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

// The luminance of a pixel (screen pixels, origin bottom-left, y up).
inline double Luminance(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, image.height - 1 - y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Brightest minus darkest luminance of the `tile` x `tile` square from (tx, ty).
inline double LuminanceSpread(const engine::Image& image, int tx, int ty, int tile) {
    double lo = 255.0, hi = 0.0;
    for (int y = ty; y < ty + tile; ++y)
        for (int x = tx; x < tx + tile; ++x) {
            const double l = Luminance(image, x, y);
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return hi - lo;
}

// Of the whole `tile` x `tile` squares of `region` (screen pixels, origin bottom-left, y up) whose luminance
// spread in `clean` is at least `texturedSpread` and that `counts(tx, ty)` takes, the share for which
// `kept(tx, ty)` is true. 0 when the pictures differ in size or no square is counted, so that a test cannot
// pass on a view with nothing to hide.
template <class Counts, class Kept>
double ShareOfTexturedTiles(const engine::Image& shown, const engine::Image& clean,
                            const engine::Rect& region, int tile, double texturedSpread, Counts&& counts,
                            Kept&& kept) {
    if (shown.width != clean.width || shown.height != clean.height || tile <= 0) return 0.0;
    const int x0 = std::max(0, static_cast<int>(region.x)),
              x1 = std::min(clean.width, static_cast<int>(region.xMax()));
    const int y0 = std::max(0, static_cast<int>(region.y)),
              y1 = std::min(clean.height, static_cast<int>(region.yMax()));
    long counted = 0, keeping = 0;
    for (int ty = y0; ty + tile <= y1; ty += tile)
        for (int tx = x0; tx + tile <= x1; tx += tile) {
            if (LuminanceSpread(clean, tx, ty, tile) < texturedSpread || !counts(tx, ty)) continue;
            ++counted;
            if (kept(tx, ty)) ++keeping;
        }
    return counted ? static_cast<double>(keeping) / static_cast<double>(counted) : 0.0;
}

// How much of the texture of `clean` still shows in `shown`, the same view with something laid over it:
// of the textured squares of `region`, the share whose spread in `shown` is at least `keptFraction` of it.
inline double ShareOfTilesKeepingSpread(const engine::Image& shown, const engine::Image& clean,
                                        const engine::Rect& region, int tile, double keptFraction,
                                        double texturedSpread = 12.0) {
    return ShareOfTexturedTiles(
        shown, clean, region, tile, texturedSpread, [](int, int) { return true; },
        [&](int tx, int ty) {
            return LuminanceSpread(shown, tx, ty, tile) >=
                   keptFraction * LuminanceSpread(clean, tx, ty, tile);
        });
}

// How much of the texture of `clean` still shows through something small laid over it in `shown`. Its
// detail is taken as the luminance steps from pixel to pixel (to the right and up) of at least
// `texturedStep` in `clean`, between pixels that the two pictures differ in; a square of `region` counts when
// at least a quarter of its pixels differ and it holds eight such steps. Answered: the share of the squares
// counted in which the median step of `shown`, as a share of the same step in `clean`, is at least
// `keptFraction` (1 - a under a layer of alpha a, about 0 under something opaque). Steps, not levels, and
// their median, so that neither the glow of a soft effect nor its own edges pass for the texture or for its
// loss; only the pixels that differ, so that what the two pictures share (a gun in front) does not count.
inline double ShareOfTilesShowingThrough(const engine::Image& shown, const engine::Image& clean,
                                         const engine::Rect& region, int tile, double keptFraction,
                                         double texturedStep = 6.0) {
    auto differs = [&](int x, int y) { return Luminance(shown, x, y) != Luminance(clean, x, y); };
    // The kept shares of the tile's textured steps.
    auto steps = [&](int tx, int ty) {
        std::vector<double> kept;
        for (int y = ty; y < ty + tile; ++y)
            for (int x = tx; x < tx + tile; ++x) {
                if (!differs(x, y)) continue;
                for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                    if (nx >= tx + tile || ny >= ty + tile || !differs(nx, ny)) continue;
                    const double c = Luminance(clean, nx, ny) - Luminance(clean, x, y);
                    if (std::abs(c) >= texturedStep)
                        kept.push_back((Luminance(shown, nx, ny) - Luminance(shown, x, y)) / c);
                }
            }
        return kept;
    };
    auto counts = [&](int tx, int ty) {
        int changed = 0;
        for (int y = ty; y < ty + tile; ++y)
            for (int x = tx; x < tx + tile; ++x)
                changed += differs(x, y);
        return 4 * changed >= tile * tile && steps(tx, ty).size() >= 8;
    };
    auto follows = [&](int tx, int ty) {
        std::vector<double> kept = steps(tx, ty);
        std::nth_element(kept.begin(), kept.begin() + kept.size() / 2, kept.end());
        return kept[kept.size() / 2] >= keptFraction;
    };
    return ShareOfTexturedTiles(shown, clean, region, tile, 0.0, counts, follows);
}

}  // namespace test_support
