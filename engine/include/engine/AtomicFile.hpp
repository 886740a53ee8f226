#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

// The steps of an atomic write, in the order they run.
enum class WriteStep {
    OpenTemporary,   // create or truncate the writer's temporary, TemporaryPathFor(target)
    WriteTemporary,  // every byte into it
    FlushTemporary,  // fsync: the bytes are on the disk before the name is
    CloseTemporary,
    Rename,       // over the target
    OpenFolder,   // the target's folder, to flush the new name
    FlushFolder,  // fsync of the folder
};
const char* WriteStepName(WriteStep step);

struct WriteOutcome {
    bool ok = true;
    WriteStep failedStep = WriteStep::OpenTemporary;  // meaningful only when !ok
    int error = 0;                                    // errno of the failed step
    // "<step> <path>: <reason>", for the caller's log line; empty on success.
    std::string message;
    explicit operator bool() const { return ok; }
};

// The system calls an atomic write goes through, so that a test can fail or interrupt any one of them.
// Each answers as the POSIX call of the same name does (-1 and errno on failure).
class FileLayer {
public:
    virtual ~FileLayer() = default;
    virtual int Open(const char* path, int flags, int mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    // The real calls.
    static FileLayer& System();
};

// The temporary file a write of `path` by this process goes through, "<path>.<process id>.tmp": two
// processes writing one file never write into each other's temporary.
std::string TemporaryPathFor(const std::string& path);

// Replaces the file at `path` with `bytes` so that, whatever interrupts it (a crash, a kill, a power cut
// once the disk keeps its promises), the file holds either its old bytes or the new ones: writes
// TemporaryPathFor(path), flushes it to the disk, renames it over `path`, then flushes the folder. The folder
// must exist. On a failure before the rename the temporary file is removed and the old file is untouched; a
// failure to flush the folder comes after the rename, so the new bytes are in place but not yet known
// to be durable. The caller logs the message.
WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                                 FileLayer& layer = FileLayer::System());

// Removes the temporaries that writers killed halfway left in `folder`, those of other processes. Only
// for a folder that no other process writes to now (one held with a lock).
void RemoveLeftTemporaries(const std::string& folder);

// Moves the file at `path` out of the way of a write that would replace it, beside it under the first
// free name of "<path><suffix>", "<path><suffix>2", ... "<path><suffix>999". The new path, or empty
// when there is nothing at `path` or it could not be moved.
std::string KeepFileAside(const std::string& path, const std::string& suffix);

}  // namespace engine
