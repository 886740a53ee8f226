#pragma once
#include <string>
#include <vector>

namespace engine {
struct Image;
}

namespace dreadkin_app {

class DataFolderLock;

// Where a write to `target` lands, as an absolute path: the links on the way followed, the last one too
// even when it dangles (the write would make the file it points at).
std::string ScreenshotLanding(const std::string& target);

// Empty when the run may write its picture to `target`; else why not, for the player. The picture goes
// neither into a folder the game keeps files in (`keptFolders`: the data folder, the asset roots), where it
// could stand in for a save or an asset, nor over a file the run reads (`readFiles`: the input script, the
// save, the settings), nor over anything but a regular file. Links and relative names are followed to
// where the picture would land, and a folder is known by what it is, not by its name: one reached through
// a link or a mount is the same folder.
std::string RefuseScreenshotTarget(const std::string& target, const std::vector<std::string>& keptFolders,
                                   const std::vector<std::string>& readFiles);
// RefuseScreenshotTarget for a run on the data folder `dataRoot` with the input script `inputFile` (empty:
// none) and the game's asset roots.
std::string RefuseScreenshotTargetOfRun(const std::string& target, const std::string& dataRoot,
                                        const std::string& inputFile);

// Writes `picture` as a PNG at `landing` (ScreenshotLanding of `target` at the start, so that a link made
// at the name since is replaced, not followed), through a new file in its folder renamed into place. The
// folder is judged as it is now: one that is or lies in the data folder `dataFolder` holds, its persistent
// or documents folder, or an asset root, takes no picture. Empty when written; else why not, for the
// player, naming `target`.
std::string WriteScreenshotOfRun(const engine::Image& picture, const std::string& target,
                                 const std::string& landing, const DataFolderLock& dataFolder);

}  // namespace dreadkin_app
