#pragma once

#include <SDL.h>

namespace engine {
class Log;
}

namespace app {

// The game controllers and the rumble device. Controllers are opened as they are plugged in
// (their stick and buttons then arrive as controller events for the input translator); the
// feedback players' haptic pulses go to SDL_HapticRumblePlay on the first device that can
// rumble: a phone's vibrator, or on desktop the controller in use. Without one a pulse is
// dropped.
class SdlGamepad {
public:
    explicit SdlGamepad(engine::Log& log);
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Controller arrivals and departures; other events are ignored.
    void Handle(const SDL_Event& event);
    // `strength` 0..1 for `seconds`; false when no device can rumble.
    bool Pulse(float strength, float seconds);
    bool CanRumble() const { return haptic_ != nullptr; }

private:
    void OpenController(int joystickIndex);
    void CloseController();
    void OpenHaptic();
    void CloseHaptic();

    engine::Log& log_;
    bool ownsSubsystems_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace app
