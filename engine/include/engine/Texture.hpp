#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.hpp"

namespace engine {

// A picture: its size in pixels and, when it has them, its RGBA pixels, row 0 at the top.
// A negative size counts as 0.
class Texture {
public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)),
          width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          revision_(NextRevision()) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // `pixels` must hold width x height entries, row 0 at the top; otherwise nothing changes.
    void SetPixels(std::vector<Color32> pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Changes with every SetPixels and is never the same for two textures made apart (see Mesh::revision).
    std::uint64_t revision() const { return revision_; }
    // Transparent black outside the picture or without pixels.
    Color32 GetPixel(int x, int yFromTop) const;

private:
    static std::uint64_t NextRevision();

    std::string name_;
    int width_, height_;
    std::uint64_t revision_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
