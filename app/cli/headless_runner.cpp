#include "app/cli/headless_runner.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int signal) {
    gInterrupted = signal;
}

}  // namespace

int HeadlessRunner::Run(GameSession& session, int frames, FrameDriver* driver) {
    // An interrupted endless run still gets its quit steps and dump.
    gInterrupted = 0;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    for (int i = 0; (frames < 0 || i < frames) && gInterrupted == 0; ++i) {
        if (driver != nullptr && !driver->BeforeFrame(kFrameSeconds)) {
            break;
        }
        session.Frame(kFrameSeconds);
        if (driver != nullptr) {
            driver->AfterFrame();
        }
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    if (driver != nullptr) {
        driver->SessionEnded();
    }
    const bool finished = session.Finish();
    // The quit steps have saved the run's progress; the status still tells the caller that
    // the run was cut short, as a shell reports a signal.
    if (gInterrupted != 0) {
        return 128 + static_cast<int>(gInterrupted);
    }
    const int driverStatus = driver != nullptr ? driver->ExitStatus() : 0;
    if (driverStatus != 0) {
        return driverStatus;
    }
    return finished ? 0 : 1;
}

}  // namespace app
