#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Dreadkin {

// Whether `text` is a configuration document the game can play and save with: well formed, under a
// Config root, every value the game reads present where it needs one, a number where it is one and
// within what the game can hold and write back to a save (a new game's progress among it), the names the
// code looks up present and every name unique UTF-8, and a spawn table whose levels each bring enemies.
// Empty when it is; otherwise one line per problem (at most kMaxReported and a count of the rest), each
// naming the element and its line.
std::vector<std::string> CheckConfigDocument(std::string_view text);

inline constexpr std::size_t kMaxReported = 20;

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace Dreadkin
