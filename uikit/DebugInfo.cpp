/*
 * Gives the one shared Enable flag its storage, initially true.
 */
#include "uikit/DebugInfo.hpp"

bool DebugInfo::Enable = true;
