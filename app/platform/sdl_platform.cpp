/*
 * Connects SDL to the engine's platform services and turns app and window events into background
 * or foreground calls. Watch sees each event as it is queued: on the game's thread it calls Handle
 * at once, on another it queues a copy and waits for Pump. Handle records the change in a few
 * flags, and Update derives the engine's state from them. The flags are touched only on the game's
 * thread, so the mutex guards just the queue and its two counters.
 */
#include "app/platform/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/platform/sdl_audio_device.h"
#include "app/platform/sdl_url_opener.h"
#include "engine/core/engine.h"

namespace app {

// The constructing thread is taken as the game's thread, so Pump must be called from that same
// one.
SdlPlatform::SdlPlatform(engine::Engine& engine)
    : engine_(engine), gameThread_(std::this_thread::get_id()) {
    pending_.reserve(16);
    engine::Platform& platform = engine_.GetPlatform();
    if (auto device = SdlAudioDevice::Open(engine_.GetLog())) {
        platform.SetMixer(std::move(device));
    }
    platform.SetUrlOpener(std::make_unique<SdlUrlOpener>(engine_.GetLog()));
    // Registered last, since events may reach Watch from here on, with the mixer and opener
    // already in place.
    SDL_AddEventWatch(&SdlPlatform::Watch, this);
}

SdlPlatform::~SdlPlatform() {
    // Removed before the services are swapped back, so no event reaches this object while it is
    // being torn down.
    SDL_DelEventWatch(&SdlPlatform::Watch, this);
    engine::Platform& platform = engine_.GetPlatform();
    platform.SetMixer(nullptr);
    platform.SetUrlOpener(std::make_unique<engine::LogUrlOpener>(engine_.GetLog()));
}

void SdlPlatform::SetScreenSize(int drawableWidth, int drawableHeight) {
    engine_.GetPlatform().SetScreenSize(std::max(drawableWidth, 1), std::max(drawableHeight, 1));
}

int SdlPlatform::Watch(void* self, SDL_Event* event) {
    auto* platform = static_cast<SdlPlatform*>(self);
    if (!IsLifecycle(*event)) {
        return 1;
    }
    if (std::this_thread::get_id() == platform->gameThread_) {
        platform->Handle(*event);
        return 1;
    }
    std::unique_lock<std::mutex> lock(platform->handOver_);
    platform->pending_.push_back(*event);
    // Tickets number events in queue order. With three handled, two new events get 4 and 5; a Pump
    // that takes both sets eventsHandled_ to 5 and releases both waiters. The wait gives up the
    // mutex, which lets Pump in.
    const uint64_t ticket = ++platform->eventsSent_;
    // The game's thread handles it within a frame; the limit only keeps a stalled game from
    // holding the system's thread (the event is still handled when the game goes on).
    platform->handled_.wait_for(lock, std::chrono::seconds(1),
                                [&] { return platform->eventsHandled_ >= ticket; });
    return 1;
}

void SdlPlatform::Pump() {
    uint64_t taken = 0;
    // Few and rare: the copies are handled outside the lock, so Handle may take its time.
    SDL_Event events[16];
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(handOver_);
        if (pending_.empty()) {
            return;
        }
        // One call takes sixteen events at most: of twenty, the last four stay queued, their
        // senders still waiting, until the next Pump.
        count = std::min(pending_.size(), std::size(events));
        std::copy_n(pending_.begin(), count, events);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
        taken = eventsHandled_ + count;
    }
    for (size_t i = 0; i < count; ++i) {
        Handle(events[i]);
    }
    {
        // Published only after Handle has run, so a sender released by the count knows its event
        // has taken effect.
        std::lock_guard<std::mutex> lock(handOver_);
        eventsHandled_ = taken;
    }
    handled_.notify_all();
}

bool SdlPlatform::IsLifecycle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_TERMINATING:
        case SDL_APP_LOWMEMORY:
            return true;
        case SDL_WINDOWEVENT:
            return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED;
        default:
            return false;
    }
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
        // Only this event ends the background state; SDL_APP_WILLENTERFOREGROUND falls to the
        // default case and changes nothing.
        case SDL_APP_DIDENTERFOREGROUND:
            mobileBackground_ = false;
            break;
        case SDL_APP_LOWMEMORY:
            engine_.GetPlatform().ReportLowMemory();
            // Low memory changes none of the flags, so Update is skipped.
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
    // Any one reason is enough for the background: a window that regains focus while still
    // minimised stays there. Calls can repeat, as when focus loss is followed by minimising.
    if (mobileBackground_ || !focused_ || minimised_) {
        platform.EnterBackground();
    } else {
        platform.EnterForeground();
    }
}

}  // namespace app
