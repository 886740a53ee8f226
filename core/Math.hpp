#pragma once
#include "engine/Rect.hpp"

namespace Dreadkin {

class Math {
public:
    // Component-wise sum of x, y, width and height.
    static engine::Rect AddRect(const engine::Rect& rect1, const engine::Rect& rect2);
    // Keeps the first max(position of the point, digitalNum) characters of f written with ten
    // decimals: a cut, not a rounding (3.14159 with 4 gives 3.14).
    static float SignificantFigures(float f, int digitalNum);
    // True with `rate` percent chance.
    static bool RandomRate(float rate);
    // Truncation toward zero that saturates at the int range (NaN gives 0) instead of overflowing.
    static int TruncateToInt(float value);
    // a + b held at the int range instead of overflowing.
    static int SaturatingAdd(int a, int b);
};

}  // namespace Dreadkin
