#pragma once

#include <sys/types.h>

#include <cstddef>

namespace engine {

// The system calls a whole-file write makes, behind one seam so that a test can watch their
// order or make one of them fail. This class makes the real calls; a test derives from it and
// overrides what it watches. Each returns what its POSIX namesake returns and leaves errno set
// when it fails.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);

    // The real calls, shared by every write that is given no others.
    static FileSystemCalls& System();
};

}  // namespace engine
