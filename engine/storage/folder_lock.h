#pragma once

#include <string>

namespace engine {

// Sole use of a data folder for as long as it is held: two running copies of the game writing
// one folder would lose each other's progress. The lock is an advisory lock on "<folder>/.lock",
// released when the holder goes away or the process dies (even by SIGKILL), so a crash never
// leaves the folder locked.
class FolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder (which must exist). False with `error` set when another holder has it
    // or the lock file cannot be made; the lock held before, if any, is kept either way.
    bool Acquire(const std::string& folder, std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
