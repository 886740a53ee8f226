#include "engine/AtomicFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/HeldFolder.hpp"
#include "engine/Log.hpp"

namespace engine {

const char* WriteStepName(WriteStep step) {
    switch (step) {
        case WriteStep::OpenTemporary:
            return "create";
        case WriteStep::WriteTemporary:
            return "write";
        case WriteStep::FlushTemporary:
            return "flush";
        case WriteStep::CloseTemporary:
            return "close";
        case WriteStep::Rename:
            return "rename";
        case WriteStep::OpenFolder:
            return "open the folder of";
        case WriteStep::FlushFolder:
            return "flush the folder of";
    }
    return "write";
}

int FileLayer::Open(int folder, const char* name, int flags, int mode) {
    return ::openat(folder, name, flags, mode);
}
ssize_t FileLayer::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileLayer::Fsync(int fd) {
    return ::fsync(fd);
}
int FileLayer::Close(int fd) {
    return ::close(fd);
}
int FileLayer::Rename(int folder, const char* from, const char* to) {
    return ::renameat(folder, from, folder, to);
}
int FileLayer::Unlink(int folder, const char* name) {
    return ::unlinkat(folder, name, 0);
}

FileLayer& FileLayer::System() {
    static FileLayer layer;
    return layer;
}

namespace {

WriteOutcome Failure(WriteStep step, const std::string& path, int error) {
    WriteOutcome outcome;
    outcome.ok = false;
    outcome.failedStep = step;
    outcome.error = error;
    outcome.message =
        fmt::format("could not {} {}: {}", WriteStepName(step), PrintablePath(path), std::strerror(error));
    return outcome;
}

bool WriteAll(FileLayer& layer, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = layer.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int FsyncRetrying(FileLayer& layer, int fd) {
    int result;
    do
        result = layer.Fsync(fd);
    while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
    return fmt::format("{}.{}.tmp", path, static_cast<long>(::getpid()));
}

namespace {

// A new file at `temporary` in `folder`, never one that stands there: a hard link planted at the name would
// otherwise take the bytes into the file it links to, a FIFO would wait for a reader. A regular file there
// is what a killed writer of the same process id left; it goes. -1 and errno on failure.
int OpenNewTemporary(FileLayer& layer, int folder, const std::string& temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = layer.Open(folder, temporary.c_str(), kFlags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat there {};
    if (::fstatat(folder, temporary.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (S_ISDIR(there.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    if (!S_ISREG(there.st_mode)) {
        errno = EEXIST;
        return -1;
    }
    if (layer.Unlink(folder, temporary.c_str()) != 0) return -1;
    return layer.Open(folder, temporary.c_str(), kFlags, 0644);
}

// The write of `name` in the folder `at` (a held descriptor, or AT_FDCWD with `name` a whole path), shown as
// `path`. A held folder is flushed through its descriptor; otherwise `flushFolder` is opened for it.
WriteOutcome WriteIn(int at, const std::string& name, const std::string& path, const std::string* flushFolder,
                     std::string_view bytes, FileLayer& layer) {
    const std::string temporary = TemporaryPathFor(name);
    const std::string shownTemporary = TemporaryPathFor(path);
    const int fd = OpenNewTemporary(layer, at, temporary);
    if (fd < 0) return Failure(WriteStep::OpenTemporary, shownTemporary, errno);

    // Until the rename the old file is untouched; on any failure the half-made temporary goes.
    auto abandon = [&](WriteStep step, bool closed) {
        const int error = errno;
        if (!closed) layer.Close(fd);
        layer.Unlink(at, temporary.c_str());
        return Failure(step, shownTemporary, error);
    };
    if (!WriteAll(layer, fd, bytes)) return abandon(WriteStep::WriteTemporary, false);
    // Without this a file system with delayed allocation may put the rename on the disk before the data,
    // and a power cut then leaves an empty file under the old name.
    if (FsyncRetrying(layer, fd) != 0) return abandon(WriteStep::FlushTemporary, false);
    if (layer.Close(fd) != 0) return abandon(WriteStep::CloseTemporary, true);
    if (layer.Rename(at, temporary.c_str(), name.c_str()) != 0) return abandon(WriteStep::Rename, true);

    if (!flushFolder) {
        if (FsyncRetrying(layer, at) != 0) return Failure(WriteStep::FlushFolder, path, errno);
        return {};
    }
    const int folderFd = layer.Open(AT_FDCWD, flushFolder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0) return Failure(WriteStep::OpenFolder, path, errno);
    const int flushed = FsyncRetrying(layer, folderFd);
    const int error = errno;
    layer.Close(folderFd);
    if (flushed != 0) return Failure(WriteStep::FlushFolder, path, error);
    return {};
}

}  // namespace

WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, FileLayer& layer) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(1, '.') : parent.string();
    return WriteIn(AT_FDCWD, path, path, &folder, bytes, layer);
}

WriteOutcome WriteFileAtomicallyIn(const HeldFolder& folder, const std::string& name, std::string_view bytes,
                                   FileLayer& layer) {
    if (!folder.held())
        return Failure(WriteStep::OpenTemporary, TemporaryPathFor(folder.PathOf(name)), folder.openError());
    return WriteIn(folder.fd(), name, folder.PathOf(name), nullptr, bytes, layer);
}

void RemoveLeftTemporariesIn(const HeldFolder& folder) {
    if (!folder.held()) return;
    // The directory stream takes a descriptor of its own, so that the folder stays held after it closes.
    const int listed = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    const std::string own = fmt::format(".{}.tmp", static_cast<long>(::getpid()));
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        // "<name>.<digits>.tmp", the shape TemporaryPathFor gives.
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        const std::size_t dot = name.rfind('.', name.size() - 5);
        if (dot == std::string::npos || dot + 1 == name.size() - 4) continue;
        if (name.find_first_not_of("0123456789", dot + 1) != name.size() - 4) continue;
        if (name.compare(dot, std::string::npos, own) == 0) continue;
        struct stat info {};
        if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(folder.fd(), name.c_str(), 0);
    }
    ::closedir(entries);
}

std::string KeepFileAsideIn(const HeldFolder& folder, const std::string& name, const std::string& suffix) {
    if (!folder.held()) return {};
    // Anything at the name, a dangling link too; a name that cannot be looked at counts as taken.
    auto taken = [&](const std::string& at) {
        struct stat info {};
        return ::fstatat(folder.fd(), at.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
    };
    if (!taken(name)) return {};
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = name + suffix + (n == 1 ? std::string() : std::to_string(n));
        if (taken(kept)) continue;
        if (::renameat(folder.fd(), name.c_str(), folder.fd(), kept.c_str()) != 0) return {};
        return folder.PathOf(kept);
    }
    return {};
}

}  // namespace engine
