/*
 * Measures the time between frames and holds the frame rate, by the swap interval where the driver
 * grants it and by sleeping otherwise. Tick stamps the frame's start, Apply settles the swap
 * interval before drawing, and Wait sleeps after the swap, counting from Tick's stamp.
 */
#include "app/platform/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/time.h"

namespace app {

namespace {

constexpr double kDisplayRate = 60.0;

}  // namespace

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

float FramePacer::Tick() {
    const uint64_t now = SDL_GetPerformanceCounter();
    frameStart_ = now;
    if (last_ == 0) {
        last_ = now;
        return static_cast<float>(1.0 / kDisplayRate);
    }
    const double dt = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return static_cast<float>(dt);
}

void FramePacer::Apply(const engine::Time& time) {
    const int wanted = std::max(time.vSyncCount, 0);
    if (wanted == appliedVSync_) {
        return;
    }
    // Noted before the attempt, so a refused setting is not tried again every frame.
    // ContextChanged puts back -1, which no wanted value equals.
    appliedVSync_ = wanted;
    vsyncRefused_ = false;
    if (SDL_GL_SetSwapInterval(wanted) == 0) {
        swapInterval_ = wanted;
        return;
    }
    // If an interval of 2 is refused but 1 works, Wait sees 1 < 2 and sleeps to 60 / 2 = 30 frames
    // a second.
    if (wanted > 1 && SDL_GL_SetSwapInterval(1) == 0) {
        swapInterval_ = 1;
        return;
    }
    swapInterval_ = 0;
    vsyncRefused_ = wanted > 0;
    SDL_GL_SetSwapInterval(0);
}

void FramePacer::Wait(const engine::Time& time, bool windowVisible) {
    double rate = 0.0;
    if (time.vSyncCount > 0) {
        // A working swap interval already waits; otherwise hold the display's rate.
        if (vsyncRefused_ || !windowVisible || swapInterval_ < time.vSyncCount) {
            rate = kDisplayRate / static_cast<double>(time.vSyncCount);
        }
    } else if (time.targetFrameRate > 0) {
        rate = static_cast<double>(time.targetFrameRate);
    } else if (!windowVisible) {
        rate = kDisplayRate;
    }
    if (rate <= 0.0) {
        return;
    }
    const uint64_t frameTicks = static_cast<uint64_t>(static_cast<double>(frequency_) / rate);
    // Counted from the frame's start, so time spent drawing shortens the sleep.
    const uint64_t until = frameStart_ + frameTicks;
    for (;;) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= until) {
            return;
        }
        const double leftMs =
            static_cast<double>(until - now) * 1000.0 / static_cast<double>(frequency_);
        // Sleep only: under a millisecond left is close enough, and spinning would keep a
        // phone's core awake for nothing.
        if (leftMs < 1.0) {
            return;
        }
        // The cast drops the fraction: with 5.7 ms left it sleeps 5, then the loop measures again.
        SDL_Delay(static_cast<Uint32>(leftMs));
    }
}

}  // namespace app
