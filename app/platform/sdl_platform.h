#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The one place the window fills in the engine's platform. While it lives the engine plays on
// the SDL sound device (when one opens), opens addresses in the desktop's browser, sees the
// drawable size and hears the app's lifecycle; afterwards the headless services come back, so
// sounds stop before the device closes.
//
// The lifecycle is heard through an SDL event watch, called as each event is queued: a phone
// may suspend or end the app as soon as the event returns, before the loop polls again, so
// the run pauses, the sound stops and storage flushes before it returns. On Android the watch
// is called on the system's thread while the game's own runs a frame; the game is not touched
// from there: the event is handed to the game's thread (Pump, at the top of every loop) and
// the system's thread waits until it has been handled, a second at most.
class SdlPlatform {
public:
    explicit SdlPlatform(engine::Engine& engine);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Lifecycle events of the app and its window. On desktop, losing focus or minimising the
    // window counts as going to the background. The event watch calls it; other events are
    // ignored. Terminating goes to the background (everything is saved) and ends the loop.
    void Handle(const SDL_Event& event);
    // The OS has said the app is ending; the loop stops and the quit steps run.
    bool Terminating() const { return terminating_; }
    // The OS has put the app away (not just an unfocused desktop window): draw nothing.
    bool Suspended() const { return mobileBackground_ || minimised_; }
    // The drawable size in pixels, once per frame.
    void SetScreenSize(int drawableWidth, int drawableHeight);
    // On the game's thread: handles the lifecycle events that arrived on another thread and
    // lets the threads that sent them go on.
    void Pump();

private:
    void Update();
    static int Watch(void* self, SDL_Event* event);
    static bool IsLifecycle(const SDL_Event& event);

    engine::Engine& engine_;
    bool focused_ = true;
    bool minimised_ = false;
    bool mobileBackground_ = false;
    bool terminating_ = false;

    std::thread::id gameThread_;
    std::mutex handOver_;
    std::condition_variable handled_;
    std::vector<SDL_Event> pending_;
    uint64_t eventsSent_ = 0;
    uint64_t eventsHandled_ = 0;
};

}  // namespace app
