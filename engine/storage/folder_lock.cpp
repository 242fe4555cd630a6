/*
 * Holds a data folder by keeping one descriptor open with an exclusive flock on it; fd_ stands for
 * the lock, so closing it gives the folder up.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() {
    Release();
}

bool FolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string path =
        folder.empty() || folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
    int fd;
    do {
        // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, which
        // would hold the lock past Release.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot lock the data folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        ::close(fd);
        error =
            err == EWOULDBLOCK
                ? "the data folder '" + folder + "' is in use by another running copy of the game"
                : "cannot lock the data folder '" + folder + "': " + std::strerror(err);
        return false;
    }
    // The old lock goes only after the new one is won.
    Release();
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
