/*
 * Passes input and lifecycle changes from the front end to the engine. Touches are reduced to one
 * tracked finger and queued as pointer events, while background, foreground and mixer changes are
 * ordered so that listeners run at a defined point. The inBackground_ flag links the last two, as
 * it also decides how a new mixer starts.
 */
#include "engine/core/platform.h"

#include "engine/core/log.h"

namespace engine {

Platform::Platform(Log& log) : log_(log), urlOpener_(std::make_unique<LogUrlOpener>(log)) {
    pointerQueue_.reserve(32);
}

Platform::~Platform() = default;

void Platform::Raise(Event& event) {
    if (event.HasListeners()) {
        event.Invoke();
    }
}

bool Platform::QueueFinger(PointerEvent::Kind kind, int64_t finger, float x, float y) {
    if (kind == PointerEvent::Kind::Down) {
        if (fingerDown_) {
            return false;
        }
        fingerDown_ = true;
        finger_ = finger;
    } else if (!fingerDown_ || finger != finger_) {
        return false;
    }
    // Scales to pixels and flips y, since pointer events count from the bottom. On a 1080 x 1920
    // screen (0.25, 0.1) becomes (270, 1728). The position is kept for ReleaseFinger, which has
    // none of its own.
    fingerLast_ =
        Vec2(x * static_cast<float>(screenWidth_), (1.0f - y) * static_cast<float>(screenHeight_));
    QueuePointer(PointerEvent{kind, kFingerPointer, fingerLast_});
    if (kind == PointerEvent::Kind::Up) {
        fingerDown_ = false;
    }
    return true;
}

void Platform::ReleaseFinger() {
    if (!fingerDown_) {
        return;
    }
    fingerDown_ = false;
    QueuePointer(PointerEvent{PointerEvent::Kind::Up, kFingerPointer, fingerLast_});
}

void Platform::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    Raise(mixerChanging_);
    mixer_ = std::move(mixer);
    // A mixer that arrives in the background must start suspended; EnterForeground resumes it
    // later.
    if (mixer_ != nullptr && inBackground_) {
        mixer_->Suspend(true);
    }
}

void Platform::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener == nullptr) {
        log_.Warning("Platform: no URL opener given; keeping the current one");
        return;
    }
    // Null was refused above, so urlOpener_ stays set and OpenUrl can use it without a test.
    urlOpener_ = std::move(opener);
}

void Platform::OpenUrl(std::string_view url) {
    if (url.empty()) {
        log_.Warning("Open URL: no address given");
        return;
    }
    urlOpener_->Open(url);
}

void Platform::EnterBackground() {
    if (inBackground_) {
        return;
    }
    // Set before the listeners run, so they see InBackground() as true and a nested call returns
    // early.
    inBackground_ = true;
    // The OS may stop the app as soon as this returns: sound first, then the listeners
    // (the run pauses, storage flushes).
    if (mixer_ != nullptr) {
        mixer_->Suspend(true);
    }
    Raise(enterBackground_);
}

void Platform::EnterForeground() {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    if (mixer_ != nullptr) {
        mixer_->Suspend(false);
    }
    Raise(enterForeground_);
}

void Platform::ReportLowMemory() {
    Raise(lowMemory_);
}

}  // namespace engine
