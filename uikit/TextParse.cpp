/*
 * Trims, parses and decodes text without throwing. The integer and float readers share one
 * template over std::from_chars, which ignores the locale, and failure comes back as an empty
 * optional. Decoding to code points cannot fail, since a bad byte is kept as it is.
 */
#include "uikit/TextParse.hpp"

#include <charconv>
#include <cmath>

namespace {

template <class T>
std::optional<T> Number(std::string_view text) {
    text = TextParse::Trim(text);
    // from_chars takes a minus but no plus, so the plus is removed by hand; the second test keeps
    // "+-5" from reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Text left over, as in "12px", fails here, as does a value that does not fit T.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string_view TextParse::Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(kSpace);
    return text.substr(begin, end - begin + 1);
}

std::optional<int> TextParse::Int(std::string_view text) {
    return Number<int>(text);
}

std::optional<std::int64_t> TextParse::Long(std::string_view text) {
    return Number<std::int64_t>(text);
}

std::optional<float> TextParse::Float(std::string_view text) {
    std::optional<float> value = Number<float>(text);
    // from_chars accepts "inf" and "nan" for a float, so they are turned away afterwards.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::u32string TextParse::Codes(std::string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // C0 and C1 could only start overlong forms, and F5 and up only codes past U+10FFFF, so
        // they get 0 like ASCII and stray continuation bytes.
        std::size_t extra = lead >= 0xF0 && lead < 0xF5   ? 3
                            : lead >= 0xE0 && lead < 0xF0 ? 2
                            : lead >= 0xC2 && lead < 0xE0 ? 1
                                                          : 0;
        bool wellFormed = extra > 0 && i + extra < text.size();
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
        // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = lead & (0x3Fu >> extra);
        for (std::size_t k = 1; wellFormed && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and codes past U+10FFFF are not well formed.
        constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (wellFormed && (code < kMin[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            wellFormed = false;
        if (!wellFormed) {
            // ASCII, or a byte that stands for itself.
            codes.push_back(lead);
            // Only the lead is consumed, so the bytes after it are tried again as leads.
            ++i;
            continue;
        }
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}
