#pragma once
#include <array>
#include <string_view>

#include "core/GameTypes.hpp"

// The game's static texts: the characters' names and descriptions by AvatarType, and the tips the
// loading panels draw from.
class AvatarInfo {
public:
    static constexpr int kTipCount = 39;

    // No screen shows the names.
    static const std::array<std::string_view, Dreadkin::kAvatarTypeCount> AVATAR_NAME;
    static const std::array<std::string_view, Dreadkin::kAvatarTypeCount> AVATAR_INFO;
    static const std::array<std::string_view, kTipCount> TIPS_INO;
};
