#pragma once
#include <memory>
#include <string>

#include <sys/file.h>

namespace dreadkin_app {

// A data folder held for one run: while it lives no second game takes the same folder.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    int folderFd = -1;  // the data root itself, which a running game cannot lose
    int fileFd = -1;    // kDataFolderLockName in it, which older games lock
};

// The file in the data root whose lock a running game holds.
inline constexpr const char* kDataFolderLockName = "dreadkin.lock";

// How the folder itself is locked, flock(2) outside tests, which swap in a file system that cannot.
inline int (*lockFolderCall)(int fd, int operation) = ::flock;

// Takes the data folder `root` for a run, before anything reads or writes in it: the folder can hold
// files (engine::Paths::CheckDataRoot), no other game holds it, and the save and the settings in it, if
// there, are regular files the game may read. Temporaries that killed runs left are removed. Null, with
// the message for the player in `error`, when the run cannot have it.
std::unique_ptr<DataFolderLock> ClaimDataFolder(const std::string& root, std::string& error);

}  // namespace dreadkin_app
