#pragma once

#include "app/cli/app_options.h"
#include "app/cli/frame_driver.h"
#include "app/cli/game_session.h"

namespace app {

// Runs a session in a portrait SDL window with an OpenGL 3.3 core context: input, sound,
// paced frames of measured length, drawing, and the screenshot of the last frame. Closing the
// window ends the run with the application-quit steps. A driver (script or bot) plays along
// with the person at the window and may end the session.
class WindowRunner {
public:
    // The process exit status; 1 when there is no display or no usable GL.
    static int Run(GameSession& session, const AppOptions& options, FrameDriver* driver = nullptr);
};

}  // namespace app
