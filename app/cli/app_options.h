#pragma once

#include <cstdint>
#include <string>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    int frames = -1;         // frames to run before quitting; -1 runs until the window closes
    std::string scene;       // empty: "MainMenu" if registered, else "Sandbox"
    std::string dataDir;     // empty: the SDL preference path
    std::string screenshot;  // PNG of the last frame drawn
    std::string dump;        // inspector JSON at the end of the run
    std::string script;
    bool seedSet = false;
    int32_t seed = 0;
    int windowWidth = 540;  // window points, portrait
    int windowHeight = 960;
};

}  // namespace app
