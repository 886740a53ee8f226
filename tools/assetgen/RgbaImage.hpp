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

    // False, with a message on stderr, when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<engine::Color32> pixels_;
};
