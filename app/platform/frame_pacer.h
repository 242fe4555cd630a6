#pragma once

#include <cstdint>

namespace engine {
struct Time;
}

namespace app {

// Keeps the window's frame rate where the engine's time settings ask: with vertical sync on
// (vSyncCount > 0) the swap waits for the display; with it off, a positive targetFrameRate is
// held by sleeping (never spinning), and -1 runs as fast as frames come. Where the driver refuses
// vertical sync the pacer sleeps to the display rate instead.
class FramePacer {
public:
    FramePacer();

    // Seconds since the previous call (the first call gives one 60th).
    float Tick();
    // The next Tick counts as a first one again: time spent in the background is no frame.
    void Restart() { last_ = 0; }
    // Applies a changed vertical-sync setting; call before drawing.
    void Apply(const engine::Time& time);
    // Sleeps out the rest of the frame when the settings ask for a rate; call after the swap.
    void Wait(const engine::Time& time, bool windowVisible);

    int SwapInterval() const { return swapInterval_; }
    // A new GL context starts with its own swap interval: apply the setting again.
    void ContextChanged() { appliedVSync_ = -1; }

private:
    uint64_t frequency_;
    uint64_t last_ = 0;
    uint64_t frameStart_ = 0;
    int appliedVSync_ = -1;
    int swapInterval_ = 0;
    bool vsyncRefused_ = false;
};

}  // namespace app
