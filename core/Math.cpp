/*
 * Stateless numeric helpers that cut floats to a short form and bound a value before it becomes an
 * int, because an out-of-range cast or a signed overflow is undefined in C++.
 */
#include "core/Math.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/Random.hpp"

namespace Dreadkin {

engine::Rect Math::AddRect(const engine::Rect& a, const engine::Rect& b) {
    return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height};
}

float Math::SignificantFigures(float f, int digitalNum) {
    // A float carries about seven significant digits; rounding there first keeps 0.27f (stored as
    // 0.2699999...) from showing as 0.26. fmt writes '.' whatever the locale.
    const double shown = std::strtod(fmt::format("{:.6e}", f).c_str(), nullptr);
    const std::string text = fmt::format("{:.10f}", shown);
    const auto point = text.find('.');
    const int pointAt = point == std::string::npos ? -1 : static_cast<int>(point);
    // The sign and the point count as characters, so -3.14159 with 4 keeps "-3.1"; 12345.6 with 4
    // keeps all five integer digits, as the cut never falls before the point.
    const auto keep =
        static_cast<std::size_t>(std::clamp(std::max(pointAt, digitalNum), 0, static_cast<int>(text.size())));
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + keep, value);
    return value;
}

bool Math::RandomRate(float rate) {
    return static_cast<float>(engine::Random::Range(0, 100)) < rate;
}

int Math::TruncateToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int Math::SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Dreadkin
