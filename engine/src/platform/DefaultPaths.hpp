#pragma once
#include <string>
#include <vector>

namespace engine {

// The project's source assets, then the generated ones of the build tree.
std::vector<std::string> DefaultAssetRoots();
// A fresh folder under the system's temporary folder, removed with the runtime that made it.
std::string MakeScratchDataRoot();
bool IsScratchDataRoot(const std::string& path);
void RemoveScratchDataRoot(const std::string& path);
// $XDG_DATA_HOME/dreadkin, else ~/.local/share/dreadkin, else ./dreadkin-data.
std::string DefaultUserDataRoot();

}  // namespace engine
