#pragma once
#include <memory>
#include <string>

#include <sys/file.h>

#include "engine/HeldFolder.hpp"

namespace dreadkin_app {

// A data folder held for one run: while it lives no second game takes the same folder, nor the same
// persistent folder by way of another data folder.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    engine::HeldFolder root;  // the data root itself, which a running game cannot lose
    // Its persistent folder as it resolved at the claim, links followed: the saves and the settings go
    // there for the whole run (engine::RuntimeOptions::persistentFolder).
    std::shared_ptr<const engine::HeldFolder> persistent;
    int fileFd = -1;  // kDataFolderLockName in the root, which older games lock
    // kDataFolderLockName in the persistent folder, only where that folder takes no lock of its own.
    int persistentFileFd = -1;
};

// The file in the data root whose lock a running game holds.
inline constexpr const char* kDataFolderLockName = "dreadkin.lock";

// How a folder itself is locked, flock(2) outside tests, which swap in a file system that cannot.
inline int (*lockFolderCall)(int fd, int operation) = ::flock;

// Takes the data folder `root` for a run, before anything reads or writes in it: the folder can hold
// files (engine::Paths::CheckDataRoot), no other game holds it or the folder its persistent folder leads
// to (made when missing), and the save and the settings in it, if there, are regular files the game may
// read. Temporaries that killed runs left are removed. Null, with the message for the player in `error`,
// when the run cannot have it.
std::unique_ptr<DataFolderLock> ClaimDataFolder(const std::string& root, std::string& error);

}  // namespace dreadkin_app
