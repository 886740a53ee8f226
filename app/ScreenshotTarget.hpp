#pragma once
#include <string>
#include <vector>

namespace dreadkin_app {

// Empty when the run may write its picture to `target`; else why not, for the player. The picture goes
// neither into a folder the game keeps files in (`keptFolders`: the data folder, the asset roots), where it
// could stand in for a save or an asset, nor over a file the run reads (`readFiles`: the input script, the
// save, the settings). Links and relative names are followed to where the picture would land.
std::string RefuseScreenshotTarget(const std::string& target, const std::vector<std::string>& keptFolders,
                                   const std::vector<std::string>& readFiles);
// RefuseScreenshotTarget for a run on the data folder `dataRoot` with the input script `inputFile` (empty:
// none) and the game's asset roots.
std::string RefuseScreenshotTargetOfRun(const std::string& target, const std::string& dataRoot,
                                        const std::string& inputFile);

}  // namespace dreadkin_app
