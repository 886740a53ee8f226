#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Rect.hpp"

namespace engine {
class Material;
struct TextAsset;
}  // namespace engine

// A proportional bitmap font for UILabel. Its description is a configuration text (Configure) with a
// section named after the font holding "height" (whole pixels) and a table "chars" of one row per glyph:
// code, the character itself (not read), then x, y, width and height of its rectangle in the font texture
// (texture pixels from the top-left). A glyph's width is also its advance. Codes 0 to 511; every other
// code is drawn with the glyph of code 0.
class UIFontInfo {
public:
    static constexpr int CodeCount = 512;

    // A missing or bad height leaves 0 and a bad row (a code outside 0..511, a rectangle not within 0 to
    // 16384 texture pixels) is skipped, each with a log line naming the font.
    // Material and text are shared resources and must outlive the font.
    UIFontInfo(const std::string& name, engine::Material* material, const engine::TextAsset* conf);

    engine::Material* GetMaterial() const { return m_Material; }
    const engine::TextAsset* GetConf() const { return m_Conf; }
    float GetHeight() const { return m_Height; }
    const engine::Rect& GetUVRect(char32_t ch) const { return m_UVRect[Slot(ch)]; }
    float GetWidth(char32_t ch) const { return m_Width[Slot(ch)]; }
    // Each glyph's width truncated toward zero, summed over the text (UTF-8).
    int GetTextWidth(std::string_view text) const;

private:
    static std::size_t Slot(char32_t ch) { return ch < CodeCount ? ch : 0; }

    engine::Material* m_Material = nullptr;
    const engine::TextAsset* m_Conf = nullptr;
    std::array<engine::Rect, CodeCount> m_UVRect{};
    float m_Height = 0;
    std::array<float, CodeCount> m_Width{};
};
