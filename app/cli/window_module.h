#pragma once

#include <string>

#include "app/cli/app_options.h"
#include "app/cli/frame_driver.h"
#include "app/cli/game_session.h"

namespace app {

// The window, its renderer and SDL live in a module of their own (libonethumb_window.so) that
// is loaded only when a run wants them, so a headless run never maps SDL and the libraries
// beneath it. The module is looked for beside the executable, then in the installed library
// folder; never on a path taken from the environment.
class WindowModule {
public:
    // What the module's entry points are called.
    static constexpr const char* kRunEntry = "onethumb_window_run";
    static constexpr const char* kPrefPathEntry = "onethumb_window_pref_path";

    // Runs the window (WindowRunner::Run); 1 with a message on stderr when the module cannot
    // be loaded.
    static int Run(GameSession& session, const AppOptions& options, FrameDriver* driver);
    // SDL's preference folder for the game (created if missing); empty if there is none. When
    // the module cannot be loaded the folder is worked out as SDL does on Linux.
    static std::string PrefPath();

private:
    // The loaded module's handle, or null with `error` set.
    static void* Load(std::string& error);
};

}  // namespace app
