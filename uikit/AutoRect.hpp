#pragma once
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

// The screen class, by screen width.
enum class Platform { iPhone3GS = 0, iPhone4 = 1, IPad = 2 };

// Maps rectangles of the 960 x 640 design space (origin bottom-left, y up) to the real screen. On screens
// 960, 640, 480 or 320 pixels wide everything is scaled by ResolutionConstant::R; on any other width the
// design space is centred as in a 1024 x 768 screen (positions shifted by +32, +64, factor 1).
// Every operation but AutoValue first resets R from the screen width.
class AutoRect {
public:
    static engine::Rect AutoPos(const engine::Rect& rect);
    static engine::Vec2 AutoPos(const engine::Vec2& point);
    // Scaled, never shifted: offsets and full-screen masks.
    static engine::Rect AutoValuePos(const engine::Rect& rect);
    static engine::Vec2 AutoValuePos(const engine::Vec2& point);
    // The width and height as they are.
    static engine::Vec2 AutoSize(const engine::Rect& rect);
    static engine::Vec2 AutoSize(const engine::Vec2& size);
    // Atlas rectangles and sizes: scaled, never shifted.
    static engine::Rect AutoTex(const engine::Rect& rect);
    static engine::Vec2 AutoTex(const engine::Vec2& size);
    static float AutoX(float x);
    static float AutoY(float y);
    // x times R as it stands now, without resetting it.
    static float AutoValue(float x);
    static void ResetResolution();
    static Platform GetPlatform();
};
