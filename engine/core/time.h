#pragma once

#include <cstdint>

namespace engine {

// The engine's clock of frames. Times are seconds; `time` is scaled game time.
struct Time {
    double time = 0.0;          // scaled game time
    double unscaledTime = 0.0;  // real seconds of frames given to the engine
    double fixedTime = 0.0;     // scaled time of the physics step being run
    float deltaTime = 0.0f;     // scaled seconds of this frame (fixedDeltaTime in physics steps)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;  // seconds per physics step
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is taken as this long
    int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    int vSyncCount = 1;        // 0: off
    bool inPhysicsStep = false;
};

}  // namespace engine
