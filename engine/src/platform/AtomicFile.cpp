#include "engine/AtomicFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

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

int FileLayer::Open(const char* path, int flags, int mode) {
    return ::open(path, flags, mode);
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
int FileLayer::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileLayer::Unlink(const char* path) {
    return ::unlink(path);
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

WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, FileLayer& layer) {
    const std::string temporary = TemporaryPathFor(path);
    const int fd = layer.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure(WriteStep::OpenTemporary, temporary, errno);

    // Until the rename the old file is untouched; on any failure the half-made temporary goes.
    auto abandon = [&](WriteStep step, bool closed) {
        const int error = errno;
        if (!closed) layer.Close(fd);
        layer.Unlink(temporary.c_str());
        return Failure(step, temporary, error);
    };
    if (!WriteAll(layer, fd, bytes)) return abandon(WriteStep::WriteTemporary, false);
    // Without this a file system with delayed allocation may put the rename on the disk before the data,
    // and a power cut then leaves an empty file under the old name.
    if (FsyncRetrying(layer, fd) != 0) return abandon(WriteStep::FlushTemporary, false);
    if (layer.Close(fd) != 0) return abandon(WriteStep::CloseTemporary, true);
    if (layer.Rename(temporary.c_str(), path.c_str()) != 0) return abandon(WriteStep::Rename, true);

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(1, '.') : parent.string();
    const int folderFd = layer.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0) return Failure(WriteStep::OpenFolder, path, errno);
    const int flushed = FsyncRetrying(layer, folderFd);
    const int error = errno;
    layer.Close(folderFd);
    if (flushed != 0) return Failure(WriteStep::FlushFolder, path, error);
    return {};
}

void RemoveLeftTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string own = fmt::format(".{}.tmp", static_cast<long>(::getpid()));
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // "<name>.<digits>.tmp", the shape TemporaryPathFor gives.
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        const std::size_t dot = name.rfind('.', name.size() - 5);
        if (dot == std::string::npos || dot + 1 == name.size() - 4) continue;
        if (name.find_first_not_of("0123456789", dot + 1) != name.size() - 4) continue;
        if (name.compare(dot, std::string::npos, own) == 0) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

std::string KeepFileAside(const std::string& path, const std::string& suffix) {
    namespace fs = std::filesystem;
    // Anything at the name, a dangling link too; a name that cannot be looked at counts as taken.
    auto taken = [](const std::string& name) {
        std::error_code error;
        return fs::symlink_status(name, error).type() != fs::file_type::not_found;
    };
    if (!taken(path)) return {};
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = path + suffix + (n == 1 ? std::string() : std::to_string(n));
        if (taken(kept)) continue;
        std::error_code error;
        fs::rename(path, kept, error);
        return error ? std::string() : kept;
    }
    return {};
}

}  // namespace engine
