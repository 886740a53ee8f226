#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers and code points read from the toolkit's text files. A number is the whole text less white space
// at both ends, with an optional sign; anything else, or a value out of the type's range, reads as none.
struct TextParse {
    static std::string_view Trim(std::string_view text);
    static std::optional<int> Int(std::string_view text);
    static std::optional<std::int64_t> Long(std::string_view text);
    // Decimal notation, an exponent allowed; not "inf" or "nan".
    static std::optional<float> Float(std::string_view text);
    // UTF-8 to character codes; a byte that does not start a well-formed sequence stands for itself.
    static std::u32string Codes(std::string_view text);
};
