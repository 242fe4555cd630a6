/*
 * Takes a descriptor number from the environment, checks it, and keeps it as an owned pipe end
 * until one timestamp goes out. A failed check yields an unarmed mark, with fd_ at -1, on which
 * Mark and the destructor do nothing. Moving hands the descriptor over, and Mark or the destructor
 * closes it, whichever comes first.
 */
#include "app/cli/first_frame_mark.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace app {

FirstFrameMark FirstFrameMark::FromEnvironment() {
    const char* text = std::getenv("ONETHUMB_FIRST_FRAME_FD");
    if (text == nullptr || *text == '\0') {
        return {};
    }
    const char* end = text + std::strlen(text);
    int fd = -1;
    const auto [rest, ec] = std::from_chars(text, end, fd);
    // The whole text must be one number above 2: "7" passes, "7x" leaves rest short of end, and
    // "2" is standard error.
    if (ec != std::errc() || rest != end || fd <= 2) {
        return {};
    }
    // Only a pipe: never a file or socket the number happens to name.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        return {};
    }
    // Nothing the game starts inherits it.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return FirstFrameMark(fd);
}

FirstFrameMark::FirstFrameMark(FirstFrameMark&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FirstFrameMark& FirstFrameMark::operator=(FirstFrameMark&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FirstFrameMark::~FirstFrameMark() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

void FirstFrameMark::Mark() {
    if (fd_ < 0) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    char line[32];
    // A signed 64-bit number takes at most 20 characters, and the byte held back here leaves room
    // for the newline.
    char* end = std::to_chars(line, line + sizeof(line) - 1, ns).ptr;
    *end++ = '\n';
    // A reader that went away must not kill the game with SIGPIPE.
    sigset_t pipeOnly;
    sigset_t previous;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    bool brokenPipe = false;
    const char* at = line;
    while (at < end) {
        const ssize_t n = write(fd_, at, static_cast<size_t>(end - at));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            brokenPipe = n < 0 && errno == EPIPE;
            break;
        }
        at += n;
    }
    // The blocked SIGPIPE is still pending and would strike once the old mask returns, so it is
    // taken off first. If the caller already blocked it, one may have been pending before, so it
    // is left.
    if (brokenPipe && sigismember(&previous, SIGPIPE) == 0) {
        const timespec noWait{};
        sigtimedwait(&pipeOnly, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(fd_);
    fd_ = -1;
}

}  // namespace app
