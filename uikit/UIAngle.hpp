#pragma once
#include <cmath>

#include "engine/Math.hpp"

// Angles of the gesture controls: radians, counter-clockwise from +x, in single precision.
struct UIAngle {
    static constexpr float TwoPi = 6.2831855f;
    static constexpr float Pi = 3.1415927f;

    // The angle of `point` seen from `center`, in [0, 2π): a point straight below reads 3π/2, never −π/2.
    static float Of(const engine::Vec2& center, const engine::Vec2& point) {
        float dx = point.x - center.x;
        float dy = point.y - center.y;
        float angle = std::atan2(dy, dx);
        if (!(dy >= 0.0f)) angle += TwoPi;
        return angle;
    }
};
