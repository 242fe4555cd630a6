#pragma once

#include "app/cli/first_frame_mark.h"
#include "app/cli/frame_driver.h"
#include "app/cli/game_session.h"

namespace app {

// Runs a session without video: fixed 1/60 s frames as fast as they compute, until the frame
// count is reached, the driver is done, or the process is interrupted.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The process exit status. `frames` < 0 runs until the driver ends the session (or
    // forever without one). An armed `mark` is written once the first frame has ended.
    static int Run(GameSession& session, int frames, FrameDriver* driver = nullptr,
                   FirstFrameMark* mark = nullptr);
};

}  // namespace app
