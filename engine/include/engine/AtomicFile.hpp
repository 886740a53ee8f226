#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

class HeldFolder;

// The steps of an atomic write, in the order they run.
enum class WriteStep {
    OpenTemporary,   // create the writer's temporary, TemporaryPathFor(target), as a new file
    WriteTemporary,  // every byte into it
    FlushTemporary,  // fsync: the bytes are on the disk before the name is
    CloseTemporary,
    Rename,       // over the target
    OpenFolder,   // the target's folder, to flush the new name (not for a folder held open)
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
// Each answers as the POSIX call of the same name does (-1 and errno on failure); a name is looked up in
// the folder `folder` (a descriptor, or AT_FDCWD for the current one) as openat(2), renameat(2) and
// unlinkat(2) do.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    virtual int Open(int folder, const char* name, int flags, int mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(int folder, const char* from, const char* to);
    virtual int Unlink(int folder, const char* name);
    // The real calls.
    static FileLayer& System();
};

// The temporary file a write of `path` by this process goes through, "<path>.<process id>.tmp": two
// processes writing one file never write into each other's temporary.
std::string TemporaryPathFor(const std::string& path);

// Replaces the file at `path` with `bytes` so that, whatever interrupts it (a crash, a kill, a power cut
// once the disk keeps its promises), the file holds either its old bytes or the new ones: writes
// TemporaryPathFor(path), flushes it to the disk, renames it over `path`, then flushes the folder. The folder
// must exist. The temporary is always a new file, so a link that stands at either name is replaced, never
// written through, and nothing but a regular file is ever opened. On a failure before the rename the
// temporary file is removed and the old file is untouched; a failure to flush the folder comes after the
// rename, so the new bytes are in place but not yet known to be durable. The caller logs the message.
WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                                 FileLayer& layer = FileLayer::System());
// WriteFileAtomically of the file `name` in the held folder, which is flushed itself: the new file lands in
// that folder wherever its name leads now. Messages name the folder's path.
WriteOutcome WriteFileAtomicallyIn(const HeldFolder& folder, const std::string& name, std::string_view bytes,
                                   FileLayer& layer = FileLayer::System());

// Removes the temporaries that writers killed halfway left in `folder`, those of other processes. Only
// for a folder that no other process writes to now (one held with a lock).
void RemoveLeftTemporariesIn(const HeldFolder& folder);

// Moves the file `name` in `folder` out of the way of a write that would replace it, beside it under the
// first free name of "<name><suffix>", "<name><suffix>2", ... "<name><suffix>999". The new path (the
// folder's path, "/", the new name), or empty when there is nothing at `name` or it could not be moved.
std::string KeepFileAsideIn(const HeldFolder& folder, const std::string& name, const std::string& suffix);

}  // namespace engine
