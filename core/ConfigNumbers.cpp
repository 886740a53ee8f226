/*
 * Trims blanks and one leading plus, then lets from_chars parse the rest, independent of the
 * locale.
 */
#include "core/ConfigNumbers.hpp"

#include <charconv>
#include <cmath>

namespace Dreadkin {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The digits without the blanks around them and without a leading plus, which from_chars refuses.
std::string_view Digits(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Digits(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12abc" and "1.5" read as int are refused; 2147483648
    // fails through the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseConfigWhole(std::string_view text) {
    return Parse<int>(text);
}

std::optional<float> ParseConfigDecimal(std::string_view text) {
    const std::optional<float> value = Parse<float>(text);
    // from_chars also accepts "inf" and "nan" for a float, which must not reach the game's
    // arithmetic.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace Dreadkin
