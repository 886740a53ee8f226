/*
 * Loads a bitmap font's metrics from its configuration text and measures strings with them. The
 * constructor fills two arrays indexed by character code, the glyph's rectangle and its width, and
 * the lookups and GetTextWidth read only these. Faults in the description are logged and never
 * stop the loading.
 */
#include "uikit/UIFontInfo.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "uikit/Configure.hpp"
#include "uikit/TextParse.hpp"

UIFontInfo::UIFontInfo(const std::string& name, engine::Material* material, const engine::TextAsset* conf)
    : m_Material(material), m_Conf(conf) {
    if (!conf) {
        engine::Log(fmt::format("UIFontInfo {}: no description", name));
        return;
    }
    Configure configure;
    configure.Load(conf->text);

    std::optional<int> height;
    // A missing entry leaves height empty and so ends in the same log line as a malformed one.
    if (auto text = configure.GetSingle(name, "height")) height = TextParse::Int(*text);
    if (height && *height >= 0)
        m_Height = static_cast<float>(*height);
    else
        engine::Log(fmt::format("UIFontInfo {}: height is not a whole number of pixels", name));

    int rows = configure.CountArray2(name, "chars");
    for (int k = 0; k < rows; ++k) {
        // A missing cell becomes empty text, which does not parse, so a short row is rejected
        // below.
        auto element = [&](int j) { return configure.GetArray2(name, "chars", k, j).value_or(""); };
        std::optional<int> code = TextParse::Int(element(0));
        std::optional<float> x = TextParse::Float(element(2));
        std::optional<float> y = TextParse::Float(element(3));
        std::optional<float> w = TextParse::Float(element(4));
        std::optional<float> h = TextParse::Float(element(5));
        // Texture pixels: no texture the engine loads has more than 16384 on a side.
        auto inTexture = [](const std::optional<float>& v) { return v && *v >= 0.0f && *v <= 16384.0f; };
        if (!code || *code < 0 || *code >= CodeCount || !inTexture(x) || !inTexture(y) || !inTexture(w) ||
            !inTexture(h)) {
            engine::Log(fmt::format("UIFontInfo {}: chars row {} is not a glyph", name, k));
            continue;
        }
        // The code was checked against 0 to 511 above, so it is a valid index. Of two rows with
        // the same code the later one wins, and a code without a row keeps width 0.
        auto slot = static_cast<std::size_t>(*code);
        m_Width[slot] = *w;
        m_UVRect[slot] = {*x, *y, *w, *h};
    }
}

int UIFontInfo::GetTextWidth(std::string_view text) const {
    // In 64 bits: a text long enough would overflow an int.
    std::int64_t width = 0;
    for (char32_t ch : TextParse::Codes(text))
        width += static_cast<std::int64_t>(GetWidth(ch));
    // Capped at the largest int, since the cast alone would not keep a larger sum.
    return static_cast<int>(std::min<std::int64_t>(width, std::numeric_limits<int>::max()));
}
