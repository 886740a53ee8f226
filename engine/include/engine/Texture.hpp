#pragma once
#include <string>
#include <vector>

#include "engine/Color.hpp"

namespace engine {

// A picture's size and, when it has them, its RGBA pixels (row 0 at the top).
class Texture {
public:
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::string name_;
    int width_, height_;
};

}  // namespace engine
