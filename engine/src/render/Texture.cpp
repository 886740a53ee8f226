/*
 * Keeps a texture's pixels, top row first, and takes a new revision whenever they are replaced, by
 * which a cached copy can be recognised as stale.
 */
#include "engine/Texture.hpp"

#include "render/Revision.hpp"

namespace engine {

std::uint64_t Texture::NextRevision() {
    return NextContentRevision();
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    // GetPixel's index relies on this size, so any other list changes nothing.
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) return;
    pixels_ = std::move(pixels);
    revision_ = NextRevision();
}

Color32 Texture::GetPixel(int x, int yFromTop) const {
    if (pixels_.empty() || x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

}  // namespace engine
