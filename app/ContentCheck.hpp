#pragma once
#include <string>
#include <vector>

namespace dreadkin_app {

// Looks at every file under the asset roots (each a regular file of at most 64 MiB that may be read),
// decodes the pictures of the roots that are not the build's own, reads the fonts the screens use, builds
// every scene of the game and every template that they and the game's code ask for, and reads the
// configuration document, in a runtime of its own that runs none of the game's behaviours. Empty when all
// of it is there and reads; otherwise one line per problem, naming the file and the place in it.
// `assetRoots` empty: the game's own, the overlay folder first when kAssetOverlayVariable names one.
std::vector<std::string> CheckShippedContent(const std::vector<std::string>& assetRoots = {});

}  // namespace dreadkin_app
