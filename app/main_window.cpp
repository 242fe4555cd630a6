// The entry points of libonethumb_window.so, the module that holds the window, the renderer
// and everything that needs SDL. The executable loads it only for a run with a window (or to
// ask SDL for the preference folder), so headless runs start without SDL.
#include <SDL.h>

#include <cstring>

#include "app/cli/window_module.h"
#include "app/platform/window_runner.h"

extern "C" {

int onethumb_window_run(app::GameSession* session, const app::AppOptions* options,
                        app::FrameDriver* driver) {
    return app::WindowRunner::Run(*session, *options, driver);
}

// A copy on the C heap, so the caller frees it without SDL.
char* onethumb_window_pref_path() {
    char* path = SDL_GetPrefPath("onethumb", "onethumb");
    if (path == nullptr) {
        return nullptr;
    }
    char* copy = strdup(path);
    SDL_free(path);
    return copy;
}
}
