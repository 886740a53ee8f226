#pragma once
#include <cerrno>
#include <string>
#include <utility>

namespace engine {

// A folder held open for as long as this lives: the files read, made and renamed through it stay in the
// folder its name led to when it was opened, however that folder is moved and whatever comes to stand at
// the name meanwhile. One that could not be opened holds nothing, and every use of it fails as its open
// did.
class HeldFolder {
public:
    HeldFolder() = default;
    // The folder at `path`, links followed.
    static HeldFolder Open(const std::string& path);
    // The folder `name` in `parent` as it resolves now, links followed; shown as the parent's path, "/",
    // then the name.
    static HeldFolder OpenIn(const HeldFolder& parent, const std::string& name);
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool held() const { return fd_ >= 0; }
    // The open descriptor, or -1.
    int fd() const { return fd_; }
    // The errno of the open that failed; 0 when held.
    int openError() const { return error_; }
    // The name it was opened by, for messages and the log: not where the folder is now.
    const std::string& path() const { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
    // Whether `name` in the folder is a regular file, links followed.
    bool HasRegularFile(const std::string& name) const;

private:
    HeldFolder(int fd, int error, std::string path) : fd_(fd), error_(error), path_(std::move(path)) {}
    int fd_ = -1;
    int error_ = EBADF;  // a folder never opened
    std::string path_;
};

}  // namespace engine
