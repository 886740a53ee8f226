/*
 * Rounding is left to SignificantFigures; "{}" adds no padding zeros.
 */
#include "menus/MenuValueText.hpp"

#include <fmt/format.h>

#include "core/Math.hpp"

std::string MenuValueText(float value) {
    return fmt::format("{}", Dreadkin::Math::SignificantFigures(value, 4));
}
