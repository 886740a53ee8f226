#include "AtlasPainter.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {
// A colour far from its neighbours in the list: hues a golden angle apart, offset by the atlas name.
engine::Color32 CellColor(std::string_view atlas, std::size_t index) {
    std::uint32_t hash = 2166136261u;
    for (char c : atlas)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    float hue =
        std::fmod(static_cast<float>(hash % 360) / 360.0f + static_cast<float>(index) * 0.618034f, 1.0f);
    float value = index % 2 ? 0.75f : 0.9f;
    float saturation = 0.65f;
    float h = hue * 6.0f;
    float f = h - std::floor(h);
    float p = value * (1 - saturation), q = value * (1 - saturation * f),
          t = value * (1 - saturation * (1 - f));
    float r, g, b;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = value, g = t, b = p;
            break;
        case 1:
            r = q, g = value, b = p;
            break;
        case 2:
            r = p, g = value, b = t;
            break;
        case 3:
            r = p, g = q, b = value;
            break;
        case 4:
            r = t, g = p, b = value;
            break;
        default:
            r = value, g = p, b = q;
            break;
    }
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    return {byte(r), byte(g), byte(b), 255};
}

engine::Color32 Darker(engine::Color32 c) {
    return {static_cast<std::uint8_t>(c.r / 3), static_cast<std::uint8_t>(c.g / 3),
            static_cast<std::uint8_t>(c.b / 3), 255};
}
}  // namespace

RgbaImage PaintAtlas(const AtlasLayout& layout, float scale, const BakedFont& font) {
    int width = static_cast<int>(std::lround(layout.width * scale));
    int height = static_cast<int>(std::lround(layout.height * scale));
    RgbaImage image(width, height);
    const int border = scale < 1.0f ? 1 : 2;
    const engine::Color32 ink{255, 255, 255, 255};

    if (layout.cells.empty()) {
        engine::Color32 color = CellColor(layout.name, 0);
        image.Fill(0, 0, width, height, color);
        int step = static_cast<int>(64 * scale);
        for (int x = 0; x < width; x += step)
            image.Fill(x, 0, border, height, Darker(color));
        for (int y = 0; y < height; y += step)
            image.Fill(0, y, width, border, Darker(color));
        int textWidth = font.TextWidth(layout.name);
        font.DrawText(image, (width - textWidth) / 2, (height - font.cellHeight) / 2, layout.name, ink);
        return image;
    }

    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const AtlasCell& cell = layout.cells[i];
        int x = static_cast<int>(std::lround(cell.rect.x * scale));
        int y = static_cast<int>(std::lround(cell.rect.y * scale));
        int w = static_cast<int>(std::lround(cell.rect.width * scale));
        int h = static_cast<int>(std::lround(cell.rect.height * scale));
        if (cell.shade) {
            image.Fill(x, y, w, h, {0, 0, 0, 140});
            continue;
        }
        engine::Color32 color = CellColor(layout.name, i);
        image.Fill(x, y, w, h, color);
        image.Frame(x, y, w, h, border, Darker(color));
        int textWidth = font.TextWidth(cell.name);
        if (textWidth <= w - 4 * border && font.cellHeight <= h - 4 * border)
            font.DrawText(image, x + (w - textWidth) / 2, y + 2 * border, cell.name, ink);
    }
    return image;
}
