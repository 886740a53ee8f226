/*
 * Defines the shared scale factor, which starts at 1.
 */
#include "uikit/ResolutionConstant.hpp"

float ResolutionConstant::R = 1.0f;
