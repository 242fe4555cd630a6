#pragma once

#include <SDL.h>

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
// the run pauses, the sound stops and storage flushes right there.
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

private:
    void Update();
    static int Watch(void* self, SDL_Event* event);

    engine::Engine& engine_;
    bool focused_ = true;
    bool minimised_ = false;
    bool mobileBackground_ = false;
    bool terminating_ = false;
};

}  // namespace app
