#pragma once
#include "core/GameTypes.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace Dreadkin {

// Maps the 960 x 640 design space of the layouts to the screen. On screens 960, 640, 480 or 320 pixels
// wide every value is scaled by ResolutionConstant::R; on any other width positions are centred as
// on a 1024 x 768 screen (+32, +64) at factor 1. Every operation but AutoValue first rewrites R from
// the screen width.
class AutoRect {
public:
    static engine::Rect AutoPos(const engine::Rect& rect);
    static engine::Vec2 AutoPos(const engine::Vec2& point);
    static engine::Rect AutoValuePos(const engine::Rect& rect);
    static engine::Vec2 AutoValuePos(const engine::Vec2& point);
    // The rectangle's width and height, not scaled.
    static engine::Vec2 AutoSize(const engine::Rect& rect);
    static engine::Vec2 AutoSize(const engine::Vec2& size);
    static engine::Rect AutoTex(const engine::Rect& rect);
    static engine::Vec2 AutoTex(const engine::Vec2& size);
    static float AutoX(float x);
    static float AutoY(float y);
    // x times R as it currently stands.
    static float AutoValue(float x);
    // R = 0.5 on 480- and 320-wide screens, 1 on every other.
    static void ResetResolution();
    static Platform GetPlatform();
};

}  // namespace Dreadkin
