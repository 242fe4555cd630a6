#pragma once

namespace app {

// While one is alive, SIGINT and SIGTERM do not kill the process: they are noted, and the
// runner polls for them between frames (and inside long ones) to end the session with its
// quit steps, so the run's progress is saved before the process exits.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // True once a signal came since this guard was made.
    static bool Interrupted();
    // The status a shell reports for the signal that came, 128 + its number (130 for SIGINT,
    // 143 for SIGTERM); 0 when none came.
    static int ExitStatus();

private:
    using Handler = void (*)(int);
    Handler previousInt_ = nullptr;
    Handler previousTerm_ = nullptr;
};

}  // namespace app
