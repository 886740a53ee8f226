/*
 * Owns a directory descriptor, so that files can be reached relative to the open folder. A failed
 * open still gives an object, with descriptor -1 and the errno kept beside the path.
 */
#include "engine/HeldFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// O_DIRECTORY makes the open fail on anything but a folder; errno is copied before a later call
// can change it.
int OpenFolderAt(int at, const std::string& name, int& error) {
    const int fd = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    return fd;
}
}  // namespace

HeldFolder HeldFolder::Open(const std::string& path) {
    int error = 0;
    const int fd = OpenFolderAt(AT_FDCWD, path, error);
    return HeldFolder(fd, error, path);
}

HeldFolder HeldFolder::OpenIn(const HeldFolder& parent, const std::string& name) {
    // Passes on why the parent failed to open, which an openat on -1 would hide.
    if (!parent.held()) return HeldFolder(-1, parent.openError(), parent.PathOf(name));
    int error = 0;
    const int fd = OpenFolderAt(parent.fd(), name, error);
    return HeldFolder(fd, error, parent.PathOf(name));
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaves -1 behind so that only one object closes the descriptor.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), path_(std::move(other.path_)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
    }
    return *this;
}

// Flags of 0 follow symbolic links, so a link to a regular file counts.
bool HeldFolder::HasRegularFile(const std::string& name) const {
    struct stat info {};
    return held() && ::fstatat(fd_, name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace engine
