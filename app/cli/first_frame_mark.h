#pragma once

namespace app {

// A one-shot note for start-up benchmarks: when ONETHUMB_FIRST_FRAME_FD names a pipe that the
// parent process handed down, the monotonic time in nanoseconds (one decimal line) is written
// to it once the first frame has ended, and the pipe is closed. The parent reads it on the same
// clock it started the process by. Anything else in the variable is ignored.
class FirstFrameMark {
public:
    // Claims the pipe. Call before the game opens any file, so that the number can only name
    // a descriptor that was inherited.
    static FirstFrameMark FromEnvironment();

    FirstFrameMark() = default;
    FirstFrameMark(FirstFrameMark&& other) noexcept;
    FirstFrameMark& operator=(FirstFrameMark&& other) noexcept;
    FirstFrameMark(const FirstFrameMark&) = delete;
    FirstFrameMark& operator=(const FirstFrameMark&) = delete;
    ~FirstFrameMark();

    bool Armed() const { return fd_ >= 0; }
    // Writes the time and closes the pipe; does nothing after the first call.
    void Mark();

private:
    explicit FirstFrameMark(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace app
