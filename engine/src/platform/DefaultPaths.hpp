#pragma once
#include <string>
#include <vector>

namespace engine {

// The overlay folder when kAssetOverlayVariable names one, the project's source assets, then the
// generated ones of the build tree.
std::vector<std::string> DefaultAssetRoots();
// A fresh folder under the system's temporary folder, removed with the runtime that made it.
std::string MakeScratchDataRoot();
bool IsScratchDataRoot(const std::string& path);
void RemoveScratchDataRoot(const std::string& path);
// $XDG_DATA_HOME/dreadkin, else ~/.local/share/dreadkin, else ./dreadkin-data.
std::string DefaultUserDataRoot();
// The two folders under a data root.
std::string PersistentFolder(const std::string& root);
std::string DocumentsFolder(const std::string& root);

}  // namespace engine
