#include "app/cli/headless_runner.h"

#include "app/cli/interrupt_guard.h"

namespace app {

int HeadlessRunner::Run(GameSession& session, int frames, FrameDriver* driver,
                        FirstFrameMark* mark) {
    // An interrupted endless run still gets its quit steps and dump.
    InterruptGuard guard;
    for (int i = 0; (frames < 0 || i < frames) && !InterruptGuard::Interrupted(); ++i) {
        if (driver != nullptr && !driver->BeforeFrame(kFrameSeconds)) {
            break;
        }
        session.Frame(kFrameSeconds);
        if (driver != nullptr) {
            driver->AfterFrame();
        }
        if (mark != nullptr) {
            mark->Mark();
        }
    }
    if (driver != nullptr) {
        driver->SessionEnded();
    }
    const bool finished = session.Finish();
    // The quit steps have saved the run's progress; the status still tells the caller that
    // the run was cut short, as a shell reports a signal.
    if (InterruptGuard::Interrupted()) {
        return InterruptGuard::ExitStatus();
    }
    const int driverStatus = driver != nullptr ? driver->ExitStatus() : 0;
    if (driverStatus != 0) {
        return driverStatus;
    }
    return finished ? 0 : 1;
}

}  // namespace app
