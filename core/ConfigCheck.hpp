#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Dreadkin {

// Whether `text` is a configuration document the game can play and save with: well-formed XML (one root
// element with nothing but comments beside it, no attribute twice on an element), under a Config root,
// every value the game reads present where it needs one, a number where it is one and within what the
// game can hold, compute with and write back to a save (a new game's progress among it), the names the
// code looks up present, every name unique UTF-8 and weapon names and the weapon list short enough for a
// save, and a spawn table with at least one level. What the spawn table's own rules play (a level
// without waves, an unknown kind or source) passes. Empty when it is; otherwise one line per problem (at
// most kMaxReported and a count of the rest), each naming the element and its line.
std::vector<std::string> CheckConfigDocument(std::string_view text);

inline constexpr std::size_t kMaxReported = 20;

// What the check lets the player's and the monsters' values be. Hit points and harm stay far enough
// below the float's range that armour, elite and difficulty factors and the HUD's bar keep them finite
// (the hit-point factor of the latest levels still grows past any float, which the conversions of hit
// points saturate); a speed keeps one frame's step inside a map. The player always walks forward: the
// configured walk speed less any weapon's drag is at least kMinWalkSpeed.
inline constexpr float kMaxHitPoints = 1e6f;
inline constexpr float kMinWalkSpeed = 0.1f;
inline constexpr float kMaxSpeed = 1000.0f;

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace Dreadkin
