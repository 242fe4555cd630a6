/*
 * Forwards each call straight to its POSIX namesake without retrying, so the caller sees
 * interrupted calls and short writes and must handle them itself.
 */
#include "engine/storage/file_system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

int FileSystemCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileSystemCalls::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileSystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileSystemCalls::Close(int fd) {
    return ::close(fd);
}

int FileSystemCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystemCalls::Unlink(const char* path) {
    return ::unlink(path);
}

FileSystemCalls& FileSystemCalls::System() {
    // Created on first use, exactly once even if threads race to it. The object has no fields, so
    // writers share no state through it.
    static FileSystemCalls calls;
    return calls;
}

}  // namespace engine
