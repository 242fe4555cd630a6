#pragma once

#include "app/cli/game_session.h"

namespace app {

// Runs a session without video: fixed 1/60 s frames as fast as they compute, until the frame
// count is reached or the process is interrupted.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The process exit status.
    static int Run(GameSession& session, int frames);
};

}  // namespace app
