/*
 * Colour values in two forms, floats for arithmetic and bytes for storage, with free functions to
 * convert between them and blend the float form.
 */
#pragma once
#include <cstdint>

namespace engine {

// Linear RGBA, each channel nominally 0..1.
struct Color {
    // Nothing here clamps the channels; the default is opaque black, unlike Clear(), whose alpha
    // is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Compares floats exactly, so colours differing only by rounding are unequal.
    bool operator==(const Color&) const = default;
};

// 8-bit RGBA as stored in meshes and pictures.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
