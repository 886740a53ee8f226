/*
 * Declares the opaque colours that menu texts share, as constants defined once in the source file.
 */
#pragma once
#include "engine/Color.hpp"

// The menus' text colours.
class ColorName {
public:
    static const engine::Color fontColor_darkred;
    static const engine::Color fontColor_red;
    static const engine::Color fontColor_yellow;
    static const engine::Color fontColor_orange;
    static const engine::Color fontColor_darkorange;
};
