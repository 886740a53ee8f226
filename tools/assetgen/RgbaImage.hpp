#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.hpp"

// A picture being drawn: RGBA, row 0 at the top, transparent to start with.
class RgbaImage {
public:
    RgbaImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color32 Get(int x, int y) const;
    // Outside the picture nothing happens.
    void Set(int x, int y, engine::Color32 color);
    // Pixels x..x+w-1, y..y+h-1 from the top, cut to the picture.
    void Fill(int x, int y, int w, int h, engine::Color32 color);
    // A frame `thickness` pixels wide inside the rectangle.
    void Frame(int x, int y, int w, int h, int thickness, engine::Color32 color);
    // Blends `color` over the pixel with the coverage 0..255.
    void Blend(int x, int y, engine::Color32 color, std::uint8_t coverage);

    // False, with a message on stderr, when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<engine::Color32> pixels_;
};
