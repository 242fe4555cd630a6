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
class SdlPlatform {
public:
    explicit SdlPlatform(engine::Engine& engine);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Lifecycle events of the app and its window. On desktop, losing focus or minimising the
    // window counts as going to the background.
    void Handle(const SDL_Event& event);
    // The drawable size in pixels, once per frame.
    void SetScreenSize(int drawableWidth, int drawableHeight);

private:
    void Update();

    engine::Engine& engine_;
    bool focused_ = true;
    bool minimised_ = false;
    bool mobileBackground_ = false;
};

}  // namespace app
