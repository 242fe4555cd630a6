#pragma once

namespace app {

class FrameDriver;
class GameSession;

// Ends a session whose frames are over: the driver (if any) hears of it, the quit steps run and
// save the run's progress, then the process status is chosen. A signal's status comes first, as
// a shell reports a run cut short; then the driver's; then 0 when the session finished and
// `ok` holds (the runner's own checks), 1 otherwise.
int EndSession(GameSession& session, FrameDriver* driver, bool ok);

}  // namespace app
