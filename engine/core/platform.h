#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/audio_mixer.h"
#include "engine/core/event.h"
#include "engine/core/pointer_event.h"
#include "engine/core/url_opener.h"

namespace engine {

class Log;

// Everything the front end provides the engine, in one object (`engine.GetPlatform()`): the
// screen size, the pointer input, the sound device, the browser and the app's lifecycle.
// A new one is the headless platform that tests, benchmarks and --headless runs use: a
// 1080 x 1920 screen, pointer events only where someone queues them, no sound device (sources
// play on the audio system's silent mixer), a URL opener that only logs, and no lifecycle
// changes. The window fills in the real services when it opens.
class Platform {
public:
    explicit Platform(Log& log);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Screen size in pixels (the drawable size on high-DPI screens).
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // Pointer events for the UI, consumed in the pointer phase of the next frame.
    void QueuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }

    // The touch screen: finger `finger` at (x, y), each 0..1 from the screen's top-left corner
    // as the device reports it. The first finger down drives the UI and the joystick as
    // pointer kFingerPointer, placed in screen pixels (the drawable size); other fingers are
    // ignored until it lifts. False when the event was ignored.
    static constexpr int kFingerPointer = 1;
    bool QueueFinger(PointerEvent::Kind kind, int64_t finger, float x, float y);
    // Lets the first finger go where it last was (the app lost its input).
    void ReleaseFinger();
    bool FingerDown() const { return fingerDown_; }
    std::vector<PointerEvent>& PointerQueue() { return pointerQueue_; }

    // The sound device; none when headless.
    AudioMixer* Mixer() { return mixer_.get(); }
    // None goes back to headless. OnMixerChanging is raised first, while Mixer() is still the
    // old one, so whatever plays on it can be stopped before it goes.
    void SetMixer(std::unique_ptr<AudioMixer> mixer);
    Event& OnMixerChanging() { return mixerChanging_; }

    UrlOpener& Urls() { return *urlOpener_; }
    // None keeps the current opener.
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    // An empty address is logged and not opened.
    void OpenUrl(std::string_view url);

    // The app's lifecycle, raised by the front end. Entering the state the app is already in
    // raises nothing, so a window that is both unfocused and minimised goes to the background
    // once. Going to the background suspends the sound device before the listeners hear it
    // (a level's in-game panel pauses the run, storage flushes what it holds); coming back
    // resumes the sound and leaves the run paused until the player resumes it.
    void EnterBackground();
    void EnterForeground();
    void ReportLowMemory();
    bool InBackground() const { return inBackground_; }
    Event& OnEnterBackground() { return enterBackground_; }
    Event& OnEnterForeground() { return enterForeground_; }
    Event& OnLowMemory() { return lowMemory_; }

private:
    static void Raise(Event& event);

    Log& log_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    std::vector<PointerEvent> pointerQueue_;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    Vec2 fingerLast_{0.0f};
    std::unique_ptr<AudioMixer> mixer_;
    Event mixerChanging_;
    std::unique_ptr<UrlOpener> urlOpener_;
    bool inBackground_ = false;
    Event enterBackground_;
    Event enterForeground_;
    Event lowMemory_;
};

}  // namespace engine
