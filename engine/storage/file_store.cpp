/*
 * Reads whole files with a size limit and replaces them through a temporary file. ReadText opens
 * first and checks the open descriptor, then reads to the end. WriteTextAtomic must keep its
 * order: write, flush and close the temporary file, rename it over the target, then flush the
 * folder. Its steps after creating the folder go through FileSystemCalls, while reads call the
 * system directly.
 */
#include "engine/storage/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// "save" gives ".", "/save" gives "/" and "/a/save" gives "/a".
std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// The error code is passed in, because cleanup calls may change errno before the warning is built.
// The result is always false, so a caller can return it directly.
bool Fail(Log& log, const std::string& path, std::string_view step, int err) {
    log.Warning("FileStore: could not write '" + path + "': " + std::string(step) + ": " +
                std::strerror(err));
    return false;
}

// Retries short writes and interrupted calls; false leaves errno set.
bool WriteAll(FileSystemCalls& calls, int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // One call may take only part of the text: if 4096 of 10000 bytes are written, the next
        // pass starts at byte 4096 with 5904 left.
        const ssize_t n = calls.Write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> FileStore::ReadText(const std::string& path, std::string* why,
                                               size_t maxBytes) {
    const auto refuse = [why](std::string reason) -> std::optional<std::string> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    int fd;
    do {
        // Non-blocking so that a FIFO at the path is refused below instead of hanging the game.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return refuse(std::strerror(errno));
    }
    struct stat st {};
    // Asking about the descriptor rather than the path means that the checks describe the very
    // file read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Saved first, as closing may overwrite errno.
        const int err = errno;
        ::close(fd);
        return refuse(std::strerror(err));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return refuse("it is a folder, not a file");
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("it is not a regular file");
    }
    const auto tooLarge = [&] {
        return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
    };
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    // Passing this check also bounds the reserve below by maxBytes.
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[8192];
    // The size from fstat only sets the reserve; the read goes on to the real end, so a file that
    // has shrunk or grown is still read correctly within the limit.
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            return refuse(std::strerror(err));
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return tooLarge();
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// The process id keeps processes apart and the atomic counter keeps threads apart: the first call
// for "/a/save" in process 42 gives "/a/save.tmp.42.1". Staying in the target's folder matters
// because a rename cannot cross file systems.
std::string FileStore::TempPathFor(const std::string& path) {
    static std::atomic<uint64_t> count{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++count);
}

bool FileStore::IsTempName(std::string_view fileName) {
    // The last mark is used, since the target's own name may contain one: "a.tmp.b.tmp.42.1" is
    // still recognized.
    const size_t mark = fileName.rfind(".tmp.");
    if (mark == std::string_view::npos || mark == 0) {
        return false;
    }
    const std::string_view rest = fileName.substr(mark + 5);
    const size_t dot = rest.find('.');
    // Both numbers must be present, as the digit test below would accept an empty part.
    // "save.tmp.42." is refused here, and "save.tmp.42.1.2" fails below on its extra dot.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        return false;
    }
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(rest.substr(0, dot)) && digits(rest.substr(dot + 1));
}

bool FileStore::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileStore::WriteTextAtomic(const std::string& path, std::string_view text, Log& log,
                                FileSystemCalls& calls) {
    if (path.empty() || path.back() == '/') {
        // No system call has run yet, so errno says nothing useful and a fixed code is given.
        return Fail(log, path, "the path names no file", EINVAL);
    }
    const std::string folder = ParentOf(path);
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return Fail(log, path, "creating the folder '" + folder + "' failed", ec.value());
    }

    // O_EXCL guarantees a fresh regular file of our own rather than writing through whatever
    // link or node was planted there.
    const std::string temp = TempPathFor(path);
    int fd;
    do {
        fd = calls.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Fail(log, path, "creating the temporary file '" + temp + "' failed", errno);
    }

    // From here on the temp file is ours and must not outlive a failure.
    const auto abandon = [&](std::string_view step, int err) {
        calls.Unlink(temp.c_str());
        return Fail(log, path, step, err);
    };
    if (!WriteAll(calls, fd, text)) {
        // Close and Unlink may change errno, so the cause is kept before either runs.
        const int err = errno;
        calls.Close(fd);
        return abandon("writing the temporary file failed", err);
    }
    // The content must reach the disk before the rename. Otherwise a power cut could leave the
    // target's name on a file whose data was never stored.
    if (calls.Fsync(fd) != 0) {
        const int err = errno;
        calls.Close(fd);
        return abandon("flushing the temporary file failed", err);
    }
    // Some file systems report a failed write only on closing, so this counts as a failure too.
    // The descriptor is not closed again, because its number may already belong to another file.
    if (calls.Close(fd) != 0) {
        return abandon("closing the temporary file failed", errno);
    }
    // The rename swaps the target in one step, so a reader finds either the whole old file or the
    // whole new one. Once it succeeds, the temporary name is gone and there is nothing left to
    // abandon.
    if (calls.Rename(temp.c_str(), path.c_str()) != 0) {
        return abandon("replacing the file failed", errno);
    }

    // The new content is in place; a folder that cannot be flushed only weakens durability
    // across a power cut, so it is reported but the write counts as done.
    int dirFd;
    do {
        dirFd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    } while (dirFd < 0 && errno == EINTR);
    // EINVAL from the flush means that this file system cannot flush a folder at all, so it raises
    // no warning.
    if (dirFd < 0 || (calls.Fsync(dirFd) != 0 && errno != EINVAL)) {
        log.Warning("FileStore: wrote '" + path +
                    "' but could not flush its folder: " + std::strerror(errno));
    }
    if (dirFd < 0) {
        return true;
    }
    calls.Close(dirFd);
    return true;
}

}  // namespace engine
