#pragma once

// The global UI scale factor that the text, the material cache and AutoRect read; 1 until a screen
// rewrites it.
struct ResolutionConstant {
    static inline float R = 1.0f;
};
