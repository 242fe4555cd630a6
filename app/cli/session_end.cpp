/*
 * Shared ending for a run: tells the driver, finishes the session, then picks one exit status.
 */
#include "app/cli/session_end.h"

#include "app/cli/frame_driver.h"
#include "app/cli/game_session.h"
#include "app/cli/interrupt_guard.h"

namespace app {

int EndSession(GameSession& session, FrameDriver* driver, bool ok) {
    if (driver != nullptr) {
        driver->SessionEnded();
    }
    // Runs before any status is returned, so an interrupted or failed run still gets its quit
    // steps.
    const bool finished = session.Finish();
    if (InterruptGuard::Interrupted()) {
        return InterruptGuard::ExitStatus();
    }
    const int driverStatus = driver != nullptr ? driver->ExitStatus() : 0;
    if (driverStatus != 0) {
        return driverStatus;
    }
    return finished && ok ? 0 : 1;
}

}  // namespace app
