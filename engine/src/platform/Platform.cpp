/*
 * Settles where the game reads and writes, and gives the rest of the code short ways to ask the
 * current Runtime for screen size, folders, opened links and the date. The functions that work out
 * or check a folder take a root or read the environment, so they need no Runtime; those that call
 * Runtime::Current() need one to be running. CheckDataRoot makes the folders under a data root and
 * tries a file in each, and RemoveLeftWriteChecks clears the named test files that a killed run
 * left there.
 */
#include "engine/Platform.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "platform/DefaultPaths.hpp"

#ifndef DREADKIN_ASSETS_DIR
#define DREADKIN_ASSETS_DIR "assets"
#endif
#ifndef DREADKIN_GENERATED_ASSETS_DIR
#define DREADKIN_GENERATED_ASSETS_DIR "generated-assets"
#endif

namespace engine {

namespace {
constexpr const char* kScratchPrefix = "dreadkin-scratch-";
// Shared by the whole process and atomic, so two threads asking at once get different folder
// names.
std::atomic<unsigned> gScratchCounter{0};

// Permissions alone do not tell whether a folder takes files (a read-only disk, a full quota): one is
// made. Nameless where the file system can, so that a kill leaves nothing behind; else under a name no
// other run picks, so that what a killed run left never stands in the way. 0, or the errno.
int TryMakingAFileIn(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    // These three errors say that nameless files are not supported here, so the named way is
    // tried. Any other error, such as EACCES, EROFS or ENOSPC, is already the answer about the
    // folder.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    std::string probe = folder + "/" + Paths::kWriteCheckPrefix + "XXXXXX";
    // mkostemp writes the chosen name over the X's in place, so afterwards the string holds the
    // name that unlink needs.
    fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}
}  // namespace

// Order matters: FindFile takes the first root that holds a path, so the overlay has to come
// before the built-in folders.
std::vector<std::string> DefaultAssetRoots() {
    std::vector<std::string> roots;
    // Files under this folder stand in for the game's own of the same path, so that a changed file (the
    // configuration, say) can be tried on the built game without rebuilding it.
    if (const char* overlay = std::getenv(kAssetOverlayVariable); overlay && *overlay)
        roots.push_back(overlay);
    roots.push_back(DREADKIN_ASSETS_DIR);
    roots.push_back(DREADKIN_GENERATED_ASSETS_DIR);
    return roots;
}

std::string MakeScratchDataRoot() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = ".";
    for (;;) {
        fs::path candidate =
            base / fmt::format("{}{}-{}", kScratchPrefix, static_cast<long>(::getpid()), gScratchCounter++);
        // With no error, false means that the folder is already there, perhaps left by an earlier
        // process with the same id. The loop then takes the next number: after
        // dreadkin-scratch-4242-0 comes dreadkin-scratch-4242-1. A real error ends the loop, as
        // another number would hardly help, and the path returned then has not been created.
        if (fs::create_directories(candidate, error)) return candidate.string();
        if (error) return (base / "dreadkin-scratch").string();
    }
}

bool IsScratchDataRoot(const std::string& path) {
    // Only the last part of the path is looked at, and nothing on disk. A path with a trailing
    // slash has an empty last part and gives false.
    return std::filesystem::path(path).filename().string().rfind(kScratchPrefix, 0) == 0;
}

// Deletes the whole tree at whatever path it is given, without checking the prefix here; failures
// are dropped.
void RemoveScratchDataRoot(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// A variable that is set but empty counts as unset. The last resort is relative, so it depends on
// the current directory.
std::string DefaultUserDataRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dreadkin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/dreadkin";
    return "dreadkin-data";
}

std::string PersistentFolder(const std::string& root) {
    return root + "/" + Paths::kPersistentFolderName;
}
std::string DocumentsFolder(const std::string& root) {
    return root + "/" + Paths::kDocumentsFolderName;
}

namespace Screen {
int Width() {
    return Runtime::Current().screenWidth();
}
int Height() {
    return Runtime::Current().screenHeight();
}
void SetResolution(int width, int height, bool fullScreen) {
    Runtime::Current().SetResolution(width, height, fullScreen);
}
}  // namespace Screen

namespace Paths {
std::string DataRoot() {
    return Runtime::Current().dataRoot();
}
std::string PersistentData() {
    return Runtime::Current().persistentDataPath();
}
const HeldFolder& HeldPersistentData() {
    return Runtime::Current().persistentFolder();
}
std::string Documents() {
    return Runtime::Current().documentsPath();
}
std::string DefaultUserRoot() {
    return DefaultUserDataRoot();
}

std::vector<std::string> AssetRoots() {
    return DefaultAssetRoots();
}

std::string PersistentDataIn(const std::string& root) {
    return PersistentFolder(root);
}

// Returns an empty string when both folders can be used, else a message about the first problem
// met. Folders made before the failure stay.
std::string CheckDataRoot(const std::string& root) {
    namespace fs = std::filesystem;
    for (const std::string& folder : {PersistentFolder(root), DocumentsFolder(root)}) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            return fmt::format("cannot make the folder '{}': {}", PrintablePath(folder), error.message());
        if (!fs::is_directory(folder, error))
            return fmt::format("'{}' is not a folder", PrintablePath(folder));
        if (const int error = TryMakingAFileIn(folder); error != 0)
            return fmt::format("cannot write in '{}': {}", PrintablePath(folder), std::strerror(error));
    }
    return {};
}

void RemoveLeftWriteChecks(const std::string& root) {
    namespace fs = std::filesystem;
    for (const std::string& folder : {PersistentFolder(root), DocumentsFolder(root)}) {
        std::error_code error;
        // A folder that cannot be listed sets the error and ends the loop, so a root not yet made
        // is no problem here.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            if (it->path().filename().string().rfind(kWriteCheckPrefix, 0) == 0 &&
                it->is_regular_file(ignored))
                fs::remove(it->path(), ignored);
        }
    }
}
}  // namespace Paths

namespace Application {
// Nothing is opened: the address is kept for OpenedUrls and logged.
void OpenUrl(const std::string& url) {
    Runtime::Current().openedUrls().push_back(url);
    Log(fmt::format("OpenURL: {}", url));
}
const std::vector<std::string>& OpenedUrls() {
    return Runtime::Current().openedUrls();
}
std::string Today() {
    // A date set on the Runtime wins over the clock and is returned as it stands, with no check of
    // its form.
    if (const std::string& fixed = Runtime::Current().today(); !fixed.empty()) return fixed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 give 2024-01-05.
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
}  // namespace Application

}  // namespace engine
