/*
 * Steps the session in fixed frames between the driver's two calls, then lets EndSession choose
 * the status.
 */
#include "app/cli/headless_runner.h"

#include "app/cli/interrupt_guard.h"
#include "app/cli/session_end.h"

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
    // The guard lives until this returns, so a signal during the quit steps is still noted and
    // reaches the status.
    return EndSession(session, driver, true);
}

}  // namespace app
