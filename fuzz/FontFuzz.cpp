// Feeds arbitrary text to both font description readers (the fixed-cell bitmap font and the proportional
// one) and measures and places glyphs with what they accept.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzRuntime.hpp"
#include "engine/Resources.hpp"
#include "uikit/Font.hpp"
#include "uikit/UIFontInfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietRuntime();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Font font;
    if (font.Parse(text)) {
        for (int code = 0; code < 256; ++code) {
            const auto c = static_cast<unsigned char>(code);
            if (font.HasGlyph(c)) font.GlyphRect(c);
            font.getCharWidth(c);
        }
        font.GetTextWidth(text.substr(0, 64), 1.5f);
    }
    const engine::TextAsset asset{"fuzz_cfg", std::string(text), {}};
    UIFontInfo proportional("fuzz", nullptr, &asset);
    proportional.GetTextWidth(text.substr(0, 64));
    for (char32_t code : {U'\0', U'A', U'\u00e9', U'\u4e2d', U'\U0001F600'}) {
        proportional.GetUVRect(code);
        proportional.GetWidth(code);
    }
    return 0;
}
