/*
 * Defines the menu text colours from channel values of 0 to 255, which Bytes divides by 255 into
 * the range 0 to 1, with full alpha.
 */
#include "menus/ColorName.hpp"

namespace {
constexpr engine::Color Bytes(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}
}  // namespace

const engine::Color ColorName::fontColor_darkred = Bytes(145, 12, 11);
const engine::Color ColorName::fontColor_red = Bytes(252, 52, 3);
const engine::Color ColorName::fontColor_yellow = Bytes(255, 219, 34);
const engine::Color ColorName::fontColor_orange = Bytes(202, 135, 21);
const engine::Color ColorName::fontColor_darkorange = Bytes(154, 107, 26);
