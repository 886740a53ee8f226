#include "engine/ReadFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/HeldFolder.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {
ReadResult Refuse(ReadStatus status, std::string message) {
    ReadResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

// `name` opened from the folder `at` (AT_FDCWD: the current one), shown in messages as `path`; a folder that
// could not be held is the `heldError` of its open.
ReadResult ReadAt(int at, const std::string& name, const std::string& path, std::size_t maxBytes,
                  int heldError) {
    const std::string shown = PrintablePath(path);
    // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever if none comes; what it opened is
    // then checked on the descriptor itself, so nothing can be swapped in between.
    const int fd = heldError != 0 ? -1 : ::openat(at, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = heldError != 0 ? heldError : errno;
        if (error == ENOENT) return Refuse(ReadStatus::Missing, fmt::format("'{}' does not exist", shown));
        return Refuse(ReadStatus::Failed, fmt::format("cannot open '{}': {}", shown, std::strerror(error)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Refuse(ReadStatus::Failed, fmt::format("cannot read '{}': {}", shown, std::strerror(error)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            return Refuse(ReadStatus::NotAFile, fmt::format("'{}' is a folder, not a file", shown));
        // A device such as /dev/zero never ends, a FIFO may never be written to.
        return Refuse(ReadStatus::NotAFile, fmt::format("'{}' is not a regular file", shown));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ReadResult result;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Refuse(ReadStatus::Failed,
                          fmt::format("cannot read '{}': {}", shown, std::strerror(error)));
        }
        if (got == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return Refuse(ReadStatus::TooLarge, fmt::format("'{}' is larger than {} bytes", shown, maxBytes));
        }
        result.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

}  // namespace

ReadResult ReadFileAtMost(const std::string& path, std::size_t maxBytes) {
    return ReadAt(AT_FDCWD, path, path, maxBytes, 0);
}

ReadResult ReadFileAtMostIn(const HeldFolder& folder, const std::string& name, std::size_t maxBytes) {
    return ReadAt(folder.fd(), name, folder.PathOf(name), maxBytes, folder.held() ? 0 : folder.openError());
}

}  // namespace engine
