#pragma once
#include <string>
#include <vector>

namespace dreadkin_app {

// Builds every scene of the game and every template that they and the game's code ask for, and reads
// the configuration document, in a runtime of its own that runs none of the game's behaviours. Empty when
// all of it is there and reads; otherwise one line per problem, naming the file and the place in it.
// `assetRoots` empty: the game's own.
std::vector<std::string> CheckShippedContent(const std::vector<std::string>& assetRoots = {});

}  // namespace dreadkin_app
