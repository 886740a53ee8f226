#pragma once
#include <cstddef>
#include <string>

namespace engine {

class HeldFolder;

enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes;    // the whole file when Ok, else empty
    std::string message;  // why not, naming the path; empty when Ok
    explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Reads a whole regular file of outside data, refusing one of more than `maxBytes` before it is all in
// memory. Anything else (a folder, a FIFO, a device) is NotAFile, refused without waiting; a path that
// does not exist is Missing; one that cannot be opened or read (permission denied, say) is Failed.
ReadResult ReadFileAtMost(const std::string& path, std::size_t maxBytes);
// ReadFileAtMost of the file `name` in the held folder, named in messages by the folder's path.
ReadResult ReadFileAtMostIn(const HeldFolder& folder, const std::string& name, std::size_t maxBytes);

}  // namespace engine
