#include "app/platform/sdl_platform.h"

#include <algorithm>
#include <memory>

#include "app/platform/sdl_audio_device.h"
#include "app/platform/sdl_url_opener.h"
#include "engine/core/engine.h"

namespace app {

SdlPlatform::SdlPlatform(engine::Engine& engine) : engine_(engine) {
    engine::Platform& platform = engine_.GetPlatform();
    if (auto device = SdlAudioDevice::Open(engine_.GetLog())) {
        platform.SetMixer(std::move(device));
    }
    platform.SetUrlOpener(std::make_unique<SdlUrlOpener>(engine_.GetLog()));
    SDL_AddEventWatch(&SdlPlatform::Watch, this);
}

SdlPlatform::~SdlPlatform() {
    SDL_DelEventWatch(&SdlPlatform::Watch, this);
    engine::Platform& platform = engine_.GetPlatform();
    platform.SetMixer(nullptr);
    platform.SetUrlOpener(std::make_unique<engine::LogUrlOpener>(engine_.GetLog()));
}

void SdlPlatform::SetScreenSize(int drawableWidth, int drawableHeight) {
    engine_.GetPlatform().SetScreenSize(std::max(drawableWidth, 1), std::max(drawableHeight, 1));
}

int SdlPlatform::Watch(void* self, SDL_Event* event) {
    static_cast<SdlPlatform*>(self)->Handle(*event);
    return 1;
}

void SdlPlatform::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            mobileBackground_ = true;
            break;
        case SDL_APP_TERMINATING:
            if (!terminating_) {
                engine_.GetLog().Info("The system is ending the app");
            }
            terminating_ = true;
            mobileBackground_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            mobileBackground_ = false;
            break;
        case SDL_APP_LOWMEMORY:
            engine_.GetPlatform().ReportLowMemory();
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimised_ = false;
                    break;
                default:
                    return;
            }
            break;
        default:
            return;
    }
    Update();
}

void SdlPlatform::Update() {
    engine::Platform& platform = engine_.GetPlatform();
    if (mobileBackground_ || !focused_ || minimised_) {
        platform.EnterBackground();
    } else {
        platform.EnterForeground();
    }
}

}  // namespace app
