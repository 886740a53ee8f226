#pragma once
#include <string>
#include <vector>

namespace engine {

class HeldFolder;

// Screen size in pixels (default 960 x 640).
namespace Screen {
int Width();
int Height();
// The new size takes effect at once (sizes below 1 become 1). Full screen is what the game asks for,
// hence the default; a window honours it where the desktop allows, headless only the size counts.
void SetResolution(int width, int height, bool fullScreen = true);
}  // namespace Screen

// What a window hears of the screen (the windowed device set implements it).
class ScreenOutput {
public:
    virtual ~ScreenOutput() = default;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
};

// Folders under the one data root: persistent data for saves and settings, documents for the UI kit's files.
namespace Paths {
std::string DataRoot();
std::string PersistentData();
// The persistent data folder itself, held since the runtime's start: what is read and written through it
// stays in that folder whatever comes to stand at PersistentData() meanwhile.
const HeldFolder& HeldPersistentData();
std::string Documents();
// The folder a player's data lives in when no --data is given: $XDG_DATA_HOME/dreadkin or
// ~/.local/share/dreadkin.
std::string DefaultUserRoot();
// Empty when the persistent and documents folders under `root` are folders (made when missing) that take
// new files; otherwise what is wrong, naming the folder. Needs no runtime.
std::string CheckDataRoot(const std::string& root);
// Files that write checks of killed runs left under `root`'s two folders go; only for the run that holds
// the root. A game still starting on the same root may be checking it then (CheckDataRoot comes before
// the lock): its check file gone early costs it nothing, as nothing of the check reads it after the write.
void RemoveLeftWriteChecks(const std::string& root);
// The names a write check gives its file where the file system cannot make one without a name.
inline constexpr const char* kWriteCheckPrefix = ".write-check-";
// The folders a runtime given no others reads its assets from, the overlay first. Needs no runtime.
std::vector<std::string> AssetRoots();
// The persistent data folder a runtime on `root` uses: kPersistentFolderName in it. Needs no runtime.
std::string PersistentDataIn(const std::string& root);
inline constexpr const char* kPersistentFolderName = "persistent";
// The documents folder's name in a data root.
inline constexpr const char* kDocumentsFolderName = "documents";
}  // namespace Paths

namespace Application {
// Records and logs the address; nothing is opened headless.
void OpenUrl(const std::string& url);
const std::vector<std::string>& OpenedUrls();
// Today's date, "YYYY-MM-DD": the runtime's fixed date when it was given one (tests, replays), else the
// system's local date.
std::string Today();
}  // namespace Application

}  // namespace engine
