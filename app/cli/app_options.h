#pragma once

#include <cstdint>
#include <string>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    // Frames to run before quitting; -1 runs until the window closes. With --script a cap on
    // the whole session, with --autoplay a cap on each run.
    int frames = -1;
    std::string scene;       // empty: the launch scene (Tutorial or a menu), else "Sandbox"
    std::string dataDir;     // empty: the SDL preference path
    std::string contentDir;  // empty: found next to the executable (DataLoader::DefaultDir)
    std::string screenshot;  // PNG of the last frame drawn
    std::string dump;        // inspector JSON at the end of the run
    std::string script;      // scripted session file
    bool autoplay = false;   // the bot plays
    bool developer = false;  // --dev: the menu's developer controls
    int runs = 1;            // runs the bot plays, one after the other
    bool runsSet = false;
    bool seedSet = false;
    int32_t seed = 0;
    // --now: the instant the simulated local clock starts at (milliseconds since the epoch).
    bool nowSet = false;
    int64_t nowMillis = 0;
    int windowWidth = 540;  // window points, portrait
    int windowHeight = 960;
    bool gles = false;         // an OpenGL ES 3.0 context instead of desktop GL 3.3 core
    int gpuRebuildFrame = -1;  // the frame after which every GPU resource is dropped and rebuilt
};

}  // namespace app
